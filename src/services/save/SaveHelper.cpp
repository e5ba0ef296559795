/*
 * Turns JSON text into the bytes of a save file and back. Saving encodes the text, computes the
 * HMAC over the encoded bytes and hands both to a writer, letting errors reach the caller. Loading
 * goes the other way, checking the HMAC before anything is decoded, except in the unchecked form,
 * which has none. The loading functions run inside ReadLogged, which turns an exception into log
 * lines and an empty result.
 */
#include "services/save/SaveHelper.h"

#include <functional>
#include <span>

#include "core/Format.h"
#include "engine/system/Log.h"
#include "services/save/SaveFileError.h"

namespace services {

namespace {

constexpr std::size_t MacLength = static_cast<std::size_t>(SaveHelper::HMAC_LENGTH);
// Ties the length used to split a file to the digest's real length; if they ever differ, the build
// stops instead of files being cut in the wrong place.
static_assert(MacLength == HmacSha1::Length);

// Checks the HMAC the file ends with and gives the payload before it; nullopt (logged) on a
// mismatch. Throws SaveFileError for a file shorter than the HMAC.
std::optional<std::vector<std::uint8_t>> Verified(
    std::vector<std::uint8_t> bytes, const std::string& path,
    const std::function<HmacSha1::Digest(ByteView)>& computeMac) {
    // Read has checked the size already, but bytes given to DecodeFileBytes arrive without that.
    // It also keeps the subtraction below from wrapping around for a file under 20 bytes.
    CheckSaveFileSize(path, bytes.size(), MacLength, SaveHelper::MaxFileBytes);
    // A 100-byte file splits into 80 bytes of payload and the HMAC in bytes 80 to 99.
    const std::size_t payloadLength = bytes.size() - MacLength;
    const ByteView payload(bytes.data(), payloadLength);
    const ByteView stored(bytes.data() + payloadLength, MacLength);
    if (!HmacSha1::Equal(computeMac(payload), stored)) {
        // Returns instead of throwing, so a mismatch logs this line alone and not the "corrupted"
        // one as well.
        engine::Log::Error(core::Format("File {0} verification failed", path));
        return std::nullopt;
    }
    // Cuts the HMAC off in place, which saves copying the payload. The stored view must not be
    // used after this.
    bytes.resize(payloadLength);
    return bytes;
}

// Reads the payload and checks its HMAC with `computeMac`; nullopt (logged) on a mismatch.
std::optional<std::vector<std::uint8_t>> ReadVerified(
    const std::string& path, const std::function<HmacSha1::Digest(ByteView)>& computeMac) {
    return Verified(ReadSaveFile(path, MacLength, SaveHelper::MaxFileBytes), path, computeMac);
}

}  // namespace

const SaveCipher& SaveHelper::RequireCipher(const SaveCipher* cipher) {
    // In a save this exception reaches the caller; in a load ReadLogged catches it, and the file
    // is reported as corrupted.
    if (!cipher)
        throw SaveFileError("There is no encryption service for the save files");
    return *cipher;
}

SaveFileBytes SaveHelper::Encode(std::string_view json, const SaveCipher* cipher) {
    const SaveCipher& codec = RequireCipher(cipher);
    SaveFileBytes file;
    file.payload = codec.EncodeString(json);
    // Computed over the encoded bytes, not the JSON, so a load can check a file before decoding
    // it.
    file.mac = codec.GetHmac(file.payload);
    return file;
}

void SaveHelper::SaveTextEx(std::string_view json, const std::string& path,
                            const SaveCipher* cipher, const SaveFileWriter& writer) {
    WriteEncoded(Encode(json, cipher), path, writer);
}

void SaveHelper::WriteEncoded(const SaveFileBytes& file, const std::string& path,
                              const SaveFileWriter& writer) {
    // The order is the file format: Verified expects the HMAC last. The views only borrow from the
    // file, so a writer must not keep them after it returns.
    const ByteView parts[] = {file.payload, file.mac};
    writer(path, parts);
}

template <class Read>
std::optional<std::string> SaveHelper::ReadLogged(const std::string& path, const Read& read) {
    try {
        // An empty result passes through without a further log line, since Verified has already
        // logged the mismatch.
        return read();
    } catch (const std::exception& e) {
        LogCorrupted(path, e);
        return std::nullopt;
    }
}

std::optional<std::string> SaveHelper::LoadTextEx(const std::string& path,
                                                  const SaveCipher* cipher) {
    return LoadTextEx(*SaveFileSystem::Posix(), path, cipher);
}

std::optional<std::string> SaveHelper::LoadTextEx(SaveFileSystem& files, const std::string& path,
                                                  const SaveCipher* cipher) {
    return ReadLogged(path, [&]() -> std::optional<std::string> {
        // Checked before the read, so without a cipher the file is not even opened.
        RequireCipher(cipher);
        return DecodeVerifiedText(files.Read(path, MacLength, MaxFileBytes), path, cipher);
    });
}

std::optional<std::string> SaveHelper::DecodeFileBytes(std::vector<std::uint8_t> bytes,
                                                       const std::string& path,
                                                       const SaveCipher* cipher) {
    // Moving out of the captured bytes works because ReadLogged calls the function just once.
    return ReadLogged(path, [&]() { return DecodeVerifiedText(std::move(bytes), path, cipher); });
}

std::optional<std::string> SaveHelper::DecodeVerifiedText(std::vector<std::uint8_t> bytes,
                                                          const std::string& path,
                                                          const SaveCipher* cipher) {
    const SaveCipher& codec = RequireCipher(cipher);
    const auto payload =
        Verified(std::move(bytes), path, [&](ByteView data) { return codec.GetHmac(data); });
    if (!payload)
        return std::nullopt;
    // Reached only with a matching HMAC. Whatever decoding throws goes on to the ReadLogged around
    // this call.
    return codec.DecodeString(*payload);
}

std::optional<std::string> SaveHelper::LoadUncheckedText(const std::string& path,
                                                         const SaveCipher* cipher) {
    return ReadLogged(path, [&]() -> std::optional<std::string> {
        const SaveCipher& codec = RequireCipher(cipher);
        // The minimum is 0 because this form ends with no HMAC. All the bytes are decoded, so
        // damage shows only if decoding or the later parsing fails.
        return codec.DecodeString(ReadSaveFile(path, 0, MaxFileBytes));
    });
}

std::optional<std::string> SaveHelper::LoadLegacyText(const std::string& path,
                                                      const AesCbcCodec& codec,
                                                      const HmacSha1& hmac) {
    // Needs no RequireCipher, as the codec and the keyed hash come from the caller. Layout, size
    // limits and the HMAC check are those of the usual form.
    return ReadLogged(path, [&]() -> std::optional<std::string> {
        const auto payload =
            ReadVerified(path, [&](ByteView bytes) { return hmac.Compute(bytes); });
        if (!payload)
            return std::nullopt;
        return SaveCipher::DecryptString(*payload, codec);
    });
}

// ParseLogged uses this too, so a file that verifies but holds bad JSON leaves the same two log
// entries as one that cannot be read.
void SaveHelper::LogCorrupted(const std::string& path, const std::exception& e) {
    engine::Log::Exception(e);
    engine::Log::Error(core::Format("File {0} corrupted", path));
}

}  // namespace services
