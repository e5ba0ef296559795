#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/Guid.h"
#include "core/reflection/Value.h"

namespace core {

class ClassInfo;
class MethodInfo;
class PropertyInfo;

// Random numbers and identifiers from the system's cryptographic random source (safe to
// call from any thread), and property paths ("PlayerMsg.Gold") over declared classes.
class Utility {
public:
    Utility() = delete;

    // Four bytes from the cryptographic source read as a little-endian 32-bit integer.
    // Throws std::runtime_error when no cryptographic source can be read.
    static int32_t GenerateRandomInt32();

    // A new random (version 4) identifier, and its text form.
    static Guid GenerateGuid();
    static std::string GenerateGuidString();

    template <class T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }

    // Fills the bytes from the cryptographic source (OpenSSL, else /dev/urandom); throws
    // std::runtime_error when neither can be read.
    static void FillCryptoRandom(std::span<uint8_t> bytes);

    // Follows a dotted path through the declared types of the properties; the last
    // property, or nullptr when a step is missing or leads to a type that declares none.
    static const PropertyInfo* FindProperty(const ClassInfo* type, std::string_view path);

    // The value at the end of a dotted path, read on the object's run-time classes; empty
    // when a step before the last holds no object. Throws std::invalid_argument with
    // "obj is null", "propertyName is null" or "Failed to find property {0} in {1}".
    static Value GetPropertyValue(const ObjectHandle& obj, std::string_view path);

    // Writes the last property of the path on its owner; true when written (false when a
    // step before the last holds no object). The same errors.
    static bool SetPropertyValue(const ObjectHandle& obj, std::string_view path,
                                 const Value& value);

    // The method of that name, declared on the class or inherited; nullptr when none.
    static const MethodInfo* GetMethod(const ClassInfo* type, std::string_view name);
};

}  // namespace core
