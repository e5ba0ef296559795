#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Where a download may go: the network (http, https) or one of our own files.
struct UrlTarget {
    enum class Kind { Network, File };
    Kind kind = Kind::Network;
    std::filesystem::path file;  // for Kind::File: the resolved path of the file
};

// Decides what a URL may reach. "http://" and "https://" URLs with a host go to the network;
// "file://" URLs ("file:///abs/path" or "file://localhost/abs/path", %-escapes allowed) only
// to a file that lies inside one of `allowedFolders` once ".." and symbolic links are
// resolved. Anything else is refused with the reason in `error`.
std::optional<UrlTarget> CheckUrl(std::string_view url,
                                  std::span<const std::filesystem::path> allowedFolders,
                                  std::string& error);

// The scheme of a URL in lower case ("https"), or "" when it has none.
std::string UrlScheme(std::string_view url);

}  // namespace engine
