#include "services/save/SaveHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <span>

#include "core/Format.h"
#include "engine/system/Log.h"
#include "services/save/SaveFileError.h"

namespace services {

namespace {

constexpr std::size_t MacLength = static_cast<std::size_t>(SaveHelper::HMAC_LENGTH);
static_assert(MacLength == HmacSha1::Length);

[[noreturn]] void Fail(std::string what, const std::string& path, int error) {
    // Appended piece by piece: GCC 12 warns wrongly about chains of string +.
    what.append(" ").append(path).append(": ").append(std::strerror(error));
    throw SaveFileError(what);
}

// The whole file, its length checked before anything is read: a save file holds at least
// its HMAC, and no save file of ours comes near the upper limit.
std::vector<std::uint8_t> ReadSaveFile(const std::string& path, std::size_t minimumBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail("Cannot open", path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        Fail("Cannot read", path, errno);
    if (!S_ISREG(status.st_mode))
        throw SaveFileError("Not a regular file: " + path);
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size < minimumBytes)
        throw SaveFileError("File " + path + " is " + std::to_string(size) +
                            " bytes long, shorter than its " + std::to_string(minimumBytes) +
                            "-byte HMAC");
    if (size > SaveHelper::MaxFileBytes)
        throw SaveFileError("File " + path + " is too large to be a save file");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read", path, errno);
        }
        if (n == 0)
            throw SaveFileError("File " + path + " became shorter while it was read");
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

// Reads the payload and checks its HMAC with `computeMac`; nullopt (logged) on a mismatch.
std::optional<std::vector<std::uint8_t>> ReadVerified(
    const std::string& path, const std::function<HmacSha1::Digest(ByteView)>& computeMac) {
    std::vector<std::uint8_t> bytes = ReadSaveFile(path, MacLength);
    const std::size_t payloadLength = bytes.size() - MacLength;
    const ByteView payload(bytes.data(), payloadLength);
    const ByteView stored(bytes.data() + payloadLength, MacLength);
    if (!HmacSha1::Equal(computeMac(payload), stored)) {
        engine::Log::Error(core::Format("File {0} verification failed", path));
        return std::nullopt;
    }
    bytes.resize(payloadLength);
    return bytes;
}

}  // namespace

const SaveCipher& SaveHelper::RequireCipher(const SaveCipher* cipher) {
    if (!cipher)
        throw SaveFileError("There is no encryption service for the save files");
    return *cipher;
}

SaveFileBytes SaveHelper::Encode(std::string_view json, const SaveCipher* cipher) {
    const SaveCipher& codec = RequireCipher(cipher);
    SaveFileBytes file;
    file.payload = codec.EncodeString(json);
    file.mac = codec.GetHmac(file.payload);
    return file;
}

void SaveHelper::SaveTextEx(std::string_view json, const std::string& path,
                            const SaveCipher* cipher, const SaveFileWriter& writer) {
    WriteEncoded(Encode(json, cipher), path, writer);
}

void SaveHelper::WriteEncoded(const SaveFileBytes& file, const std::string& path,
                              const SaveFileWriter& writer) {
    const ByteView parts[] = {file.payload, file.mac};
    writer(path, parts);
}

std::optional<std::string> SaveHelper::LoadTextEx(const std::string& path,
                                                  const SaveCipher* cipher) {
    try {
        const SaveCipher& codec = RequireCipher(cipher);
        const auto payload =
            ReadVerified(path, [&](ByteView bytes) { return codec.GetHmac(bytes); });
        if (!payload)
            return std::nullopt;
        return codec.DecodeString(*payload);
    } catch (const std::exception& e) {
        LogCorrupted(path, e);
        return std::nullopt;
    }
}

std::optional<std::string> SaveHelper::LoadUncheckedText(const std::string& path,
                                                         const SaveCipher* cipher) {
    try {
        const SaveCipher& codec = RequireCipher(cipher);
        return codec.DecodeString(ReadSaveFile(path, 0));
    } catch (const std::exception& e) {
        LogCorrupted(path, e);
        return std::nullopt;
    }
}

std::optional<std::string> SaveHelper::LoadLegacyText(const std::string& path,
                                                      const AesCbcCodec& codec,
                                                      const HmacSha1& hmac) {
    try {
        const auto payload =
            ReadVerified(path, [&](ByteView bytes) { return hmac.Compute(bytes); });
        if (!payload)
            return std::nullopt;
        return SaveCipher::DecryptString(*payload, codec);
    } catch (const std::exception& e) {
        LogCorrupted(path, e);
        return std::nullopt;
    }
}

void SaveHelper::LogCorrupted(const std::string& path, const std::exception& e) {
    engine::Log::Exception(e);
    engine::Log::Error(core::Format("File {0} corrupted", path));
}

}  // namespace services
