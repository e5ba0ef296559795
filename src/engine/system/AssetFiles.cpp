#include "engine/system/AssetFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads the whole file into any contiguous char-like container.
template <class Container>
std::optional<Container> ReadWholeFile(const fs::path& path) {
    try {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (status.type() == fs::file_type::not_found) {
            return std::nullopt;
        }
        if (ec || !fs::is_regular_file(status)) {
            Log::Warning("Cannot read " + path.string() + ": not a regular file");
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Warning("Cannot open " + path.string() + ": " + std::strerror(errno));
            return std::nullopt;
        }
        Container data;
        std::array<char, 64 * 1024> chunk;
        while (in) {
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            data.insert(data.end(), chunk.data(), chunk.data() + in.gcount());
        }
        if (in.bad()) {
            Log::Warning("Error while reading " + path.string());
            return std::nullopt;
        }
        return data;
    } catch (const std::exception& e) {
        Log::Warning("Cannot read " + path.string() + ": " + e.what());
        return std::nullopt;
    }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteAtomically(const fs::path& path, const char* data, std::size_t size) {
    static std::atomic<unsigned> tempCounter{0};
    fs::path temp;
    int fd = -1;
    try {
        std::error_code ec;
        const fs::path folder = path.parent_path();
        if (!folder.empty()) {
            fs::create_directories(folder, ec);
        }
        // Unique per process and call, so concurrent writers never share a temp file.
        temp = path;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);

        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            Log::Error("Cannot write " + path.string() + ": " + std::strerror(errno));
            return false;
        }
        const bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
        const int writeErrno = errno;
        const bool closed = ::close(fd) == 0;
        fd = -1;
        if (!ok || !closed) {
            Log::Error("Cannot write " + path.string() + ": " +
                       std::strerror(ok ? errno : writeErrno));
            fs::remove(temp, ec);
            return false;
        }
        fs::rename(temp, path, ec);
        if (ec) {
            Log::Error("Cannot replace " + path.string() + ": " + ec.message());
            fs::remove(temp, ec);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        if (fd >= 0) {
            ::close(fd);
        }
        if (!temp.empty()) {
            std::error_code ec;
            fs::remove(temp, ec);
        }
        Log::Error("Cannot write " + path.string() + ": " + e.what());
        return false;
    }
}

}  // namespace

bool IsSafeResourcePath(std::string_view resourcePath) {
    return !resourcePath.empty() && resourcePath.front() != '/' &&
           resourcePath.find("..") == std::string_view::npos &&
           resourcePath.find('\\') == std::string_view::npos &&
           resourcePath.find('\0') == std::string_view::npos;
}

std::optional<fs::path> ResolveAsset(std::string_view resourcePath,
                                     std::span<const std::string_view> extensions) {
    if (!IsSafeResourcePath(resourcePath)) {
        // Keep NULs out of the log line; they would cut it short on most terminals.
        std::string shown(resourcePath);
        for (char& c : shown) {
            if (c == '\0') {
                c = '?';
            }
        }
        Log::Error("Refusing unsafe resource path \"" + shown + "\"");
        return std::nullopt;
    }
    const fs::path assets = Paths::AssetsPath();
    for (std::string_view extension : extensions) {
        fs::path candidate = assets / std::string(resourcePath);
        candidate += std::string(extension);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

namespace {
constexpr std::string_view textExtensions[] = {".json", ".txt"};
}  // namespace

std::optional<std::string> ReadTextAsset(std::string_view resourcePath) {
    const std::optional<fs::path> file = ResolveAsset(resourcePath, textExtensions);
    if (!file) {
        return std::nullopt;
    }
    return ReadTextFile(*file);
}

bool TextAssetExists(std::string_view resourcePath) {
    return ResolveAsset(resourcePath, textExtensions).has_value();
}

std::optional<std::vector<std::uint8_t>> ReadBinaryFile(const fs::path& path) {
    return ReadWholeFile<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> ReadTextFile(const fs::path& path) {
    return ReadWholeFile<std::string>(path);
}

bool WriteFileAtomically(const fs::path& path, std::string_view contents) {
    return WriteAtomically(path, contents.data(), contents.size());
}

bool WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace engine
