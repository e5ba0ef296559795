/*
 * Gives the save tests a small document with declared fields, a fixed cipher and raw access to
 * file bytes. A test typically saves what MakeDocument returns with TestCipher, then reads or
 * damages the stored bytes through the helpers at the end, past the storage's own code.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/system/TempFolder.h"
#include "services/save/SaveCipher.h"

// Documents and helpers shared by the save storage tests.
namespace savetest {

enum class Grade { Common = 0, Rare = 1, Epic = 2 };
ENGINE_ENUM(Grade, Common, Rare, Epic)

// Shaped like one of the game's documents: texts, numbers, an enumeration, a list.
struct TestDocument {
    std::string name;
    int32_t gold = 0;
    Grade grade = Grade::Common;
    std::vector<int32_t> items;

    // The order here is the order of the keys in the JSON. Tests compare whole texts, so moving a
    // field breaks them.
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("name", &TestDocument::name),
                               engine::Field("gold", &TestDocument::gold),
                               engine::Field("grade", &TestDocument::grade),
                               engine::Field("items", &TestDocument::items));
    }
    bool operator==(const TestDocument&) const = default;
};

inline TestDocument MakeDocument(int32_t gold) {
    return TestDocument{"Ada", gold, Grade::Epic, {1, 2, 3}};
}

// Test-only pass phrases; the game's own live in its Start scene.
inline services::CipherSettings TestCipherSettings() {
    return {"test-password", "test-password-salt", "test-iv-password", "test-iv-salt", 32, 16};
}

inline std::shared_ptr<const services::SaveCipher> TestCipher() {
    // Derived on the first call and shared by later ones; initialisation of a local static is
    // thread-safe.
    static const std::shared_ptr<const services::SaveCipher> cipher =
        services::SaveCipher::Derive(TestCipherSettings());
    return cipher;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void FlipLastByte(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    // Guards back(), which is undefined on an empty vector. The ASSERT leaves only this helper,
    // and the calling test goes on.
    ASSERT_FALSE(bytes.empty());
    bytes.back() ^= 0x01;
    WriteBytes(path, bytes);
}

}  // namespace savetest
