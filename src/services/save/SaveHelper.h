#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonExtension.h"
#include "core/JsonOptions.h"
#include "core/JsonReadContext.h"
#include "core/JsonValue.h"
#include "services/save/HmacSha1.h"
#include "services/save/SaveCipher.h"
#include "services/save/SaveFileWriter.h"

namespace services {

// One save file, ready to write: the encoded JSON text and the HMAC-SHA1 of those bytes.
struct SaveFileBytes {
    std::vector<std::uint8_t> payload;
    HmacSha1::Digest mac{};
};

// Reading and writing single save files. A save file is the document's compact UTF-8 JSON
// (enumerations by name), encoded by the cipher (AES-CBC, or the text itself when
// encryption is off), followed by the 20-byte HMAC-SHA1 of the encoded bytes. There is no
// header and no length field.
//
// A null cipher (no encryption service) makes every save throw before a file is touched
// and every load fail as corrupted. Any document type the JSON layer reads and writes
// (declared fields, see core/JsonValue.h) can be saved; the text forms take and give the
// JSON text itself, for callers that serialise under their own lock.
class SaveHelper {
public:
    SaveHelper() = delete;

    static constexpr int HMAC_LENGTH = 20;
    // Larger files are not save files of ours; reading one would only waste memory.
    static constexpr std::uintmax_t MaxFileBytes = 64u * 1024u * 1024u;

    static inline const std::vector<core::JsonConverter> DefaultConverters{
        core::JsonConverter::StringEnum};

    // The document's compact JSON text. Text that is not UTF-8 is written with replacement
    // characters, never refused.
    template <class T>
    static std::string ToJsonText(
        const T& document, const std::vector<core::JsonConverter>& converters = DefaultConverters) {
        return core::JsonExtension::ToJson(document, core::JsonFormatting::None, converters);
    }
    // The document read from JSON text; nullopt for a text that holds nothing (null).
    // Throws core::JsonError on bad text.
    template <class T>
    static std::optional<T> FromJsonText(std::string_view text) {
        const core::JsonNode node = core::JsonExtension::FromJson(text);
        if (node.is_null())
            return std::nullopt;
        T document{};
        core::JsonReadContext context;
        core::FromJsonNode(document, node, context);
        return document;
    }

    // Encodes the text and computes its HMAC. Throws SaveFileError without a cipher.
    static SaveFileBytes Encode(std::string_view json, const SaveCipher* cipher);

    // Writes one save file (same as SaveDataEx). Nothing is caught: errors reach the caller.
    template <class T>
    static void Save(const T& document, const std::string& path, const SaveCipher* cipher,
                     const std::vector<core::JsonConverter>& converters = DefaultConverters,
                     const SaveFileWriter& writer = WriteFileReplacing) {
        SaveDataEx(document, path, cipher, converters, writer);
    }
    template <class T>
    static void SaveDataEx(const T& document, const std::string& path, const SaveCipher* cipher,
                           const std::vector<core::JsonConverter>& converters = DefaultConverters,
                           const SaveFileWriter& writer = WriteFileReplacing) {
        SaveTextEx(ToJsonText(document, converters), path, cipher, writer);
    }
    static void SaveTextEx(std::string_view json, const std::string& path, const SaveCipher* cipher,
                           const SaveFileWriter& writer = WriteFileReplacing);
    // Writes already encoded bytes: the payload, then the mac.
    static void WriteEncoded(const SaveFileBytes& file, const std::string& path,
                             const SaveFileWriter& writer = WriteFileReplacing);

    // Reads and checks one save file (same as LoadDataEx). A wrong HMAC logs the error
    // "File {0} verification failed"; any other failure (a file shorter than the HMAC, a
    // read error, bad padding, bad JSON) logs the exception and then the error
    // "File {0} corrupted". Either gives nullopt; nothing is thrown.
    template <class T>
    static std::optional<T> Load(const std::string& path, const SaveCipher* cipher) {
        return LoadDataEx<T>(path, cipher);
    }
    template <class T>
    static std::optional<T> LoadDataEx(const std::string& path, const SaveCipher* cipher) {
        return ParseLogged<T>(LoadTextEx(path, cipher), path);
    }
    template <class T>
    static std::optional<T> LoadDataEx(SaveFileSystem& files, const std::string& path,
                                       const SaveCipher* cipher) {
        return ParseLogged<T>(LoadTextEx(files, path, cipher), path);
    }
    // The verified, decoded JSON text of one save file, with the same checks and log lines.
    static std::optional<std::string> LoadTextEx(const std::string& path, const SaveCipher* cipher);
    static std::optional<std::string> LoadTextEx(SaveFileSystem& files, const std::string& path,
                                                 const SaveCipher* cipher);
    // The same checks on the whole content of a save file already read (`path` only names
    // it in the log lines).
    static std::optional<std::string> DecodeFileBytes(std::vector<std::uint8_t> bytes,
                                                      const std::string& path,
                                                      const SaveCipher* cipher);

    // Older forms nothing in the game calls. SaveData writes the encoded indented JSON
    // without an HMAC; LoadData reads a whole file as encoded JSON without one;
    // LoadDataLegacy reads the usual form but checks it with the given keyed hash and
    // always decrypts with the given codec. Failures are logged as LoadDataEx logs them.
    template <class T>
    static void SaveData(const T& document, const std::string& path, const SaveCipher* cipher,
                         const std::vector<core::JsonConverter>& converters = DefaultConverters,
                         const SaveFileWriter& writer = WriteFileReplacing) {
        const std::string json =
            core::JsonExtension::ToJson(document, core::JsonFormatting::Indented, converters);
        const std::vector<std::uint8_t> payload = RequireCipher(cipher).EncodeString(json);
        const ByteView parts[] = {payload};
        writer(path, parts);
    }
    template <class T>
    static std::optional<T> LoadData(const std::string& path, const SaveCipher* cipher) {
        return ParseLogged<T>(LoadUncheckedText(path, cipher), path);
    }
    template <class T>
    static std::optional<T> LoadDataLegacy(const std::string& path, const AesCbcCodec& codec,
                                           const HmacSha1& hmac) {
        return ParseLogged<T>(LoadLegacyText(path, codec, hmac), path);
    }

private:
    static const SaveCipher& RequireCipher(const SaveCipher* cipher);
    // Verifies and decrypts; throws what the reading steps throw.
    static std::optional<std::string> DecodeVerifiedText(std::vector<std::uint8_t> bytes,
                                                         const std::string& path,
                                                         const SaveCipher* cipher);
    static std::optional<std::string> LoadUncheckedText(const std::string& path,
                                                        const SaveCipher* cipher);
    static std::optional<std::string> LoadLegacyText(const std::string& path,
                                                     const AesCbcCodec& codec,
                                                     const HmacSha1& hmac);
    // Logs the exception, then "File {0} corrupted".
    static void LogCorrupted(const std::string& path, const std::exception& e);
    // The text `read` gives; an exception it throws is logged as LogCorrupted does and
    // gives nullopt.
    template <class Read>
    static std::optional<std::string> ReadLogged(const std::string& path, const Read& read);

    // The document of a text that was read; nullopt when none was or it does not parse
    // (logged as LogCorrupted does).
    template <class T>
    static std::optional<T> ParseLogged(const std::optional<std::string>& text,
                                        const std::string& path) {
        if (!text)
            return std::nullopt;
        try {
            return FromJsonText<T>(*text);
        } catch (const std::exception& e) {
            LogCorrupted(path, e);
            return std::nullopt;
        }
    }
};

}  // namespace services
