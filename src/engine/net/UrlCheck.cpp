/*
 * Sorts a URL into a network target, a resolved local path or a refusal with its reason in
 * `error`. CheckUrl takes the scheme from UrlScheme, demands "//" after it and then branches: http
 * and https get a look at the text after the slashes, while file URLs are decoded, resolved and
 * compared with the allowed folders. Decoding has to come before resolving, so that an escaped
 * ".." takes part in it. No state is kept between calls, and an accepted file need not exist.
 */
#include "engine/net/UrlCheck.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The value of one hex digit in either case ('B' and 'b' both give 11), or -1, which PercentDecode
// takes as a broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes %-escapes; nullopt for a broken escape or an escaped NUL.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the '%'. In "a%4" it stands at 1, and 1 + 2 reaches the size
        // 3, so the escape is cut short.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, a '/'. The result is not decoded again: "%252e" ends as
        // the text "%2e".
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Compares whole path components, so "/data2/a" is not inside "/data" although the text begins
// alike. The folder itself does not count as inside, because a component must be left over at the
// end. Both paths have to be resolved before, as ".." is compared like any name.
bool IsInside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty() && std::next(d) == folder.end())
            break;  // a trailing separator
        if (f == file.end() || *f != *d)
            return false;
    }
    return f != file.end();
}

// The path with ".." and symbolic links resolved as far as it exists.
std::optional<fs::path> Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    if (ec)
        return std::nullopt;
    return resolved.lexically_normal();
}

std::optional<UrlTarget> CheckFileUrl(std::string_view url, std::string_view rest,
                                      std::span<const fs::path> allowedFolders,
                                      std::string& error) {
    const std::string text(url);
    // The host part: empty (file:///path) or localhost.
    if (rest.starts_with("localhost/"))
        rest.remove_prefix(9);
    if (!rest.starts_with('/')) {
        error = text + ": a file URL must name a file on this device";
        return std::nullopt;
    }
    auto decoded = PercentDecode(rest);
    // PercentDecode refuses an escaped NUL, but a raw one in the URL passes through it and is
    // caught here.
    if (!decoded || decoded->find('\0') != std::string::npos) {
        error = text + ": malformed %-escape in the path";
        return std::nullopt;
    }
    // "file:///" followed by an absolute path doubles the slash; one root is meant.
    const size_t firstNonSlash = decoded->find_first_not_of('/');
    // A path of nothing but slashes becomes "/"; "//data/a.png" becomes "/data/a.png".
    const fs::path path =
        "/" + (firstNonSlash == std::string::npos ? std::string() : decoded->substr(firstNonSlash));
    const auto resolved = Resolved(path);
    if (resolved) {
        // The folders are resolved like the file, so one reached through a symbolic link still
        // matches. A folder that cannot be resolved is skipped.
        for (const fs::path& folder : allowedFolders) {
            const auto root = Resolved(folder);
            if (root && IsInside(*resolved, *root))
                return UrlTarget{UrlTarget::Kind::File, *resolved};
        }
    }
    error = text + ": only files inside the game's assets or data folder can be read";
    return std::nullopt;
}

}  // namespace

std::string UrlScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool valid =
            std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid)
            return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

std::optional<UrlTarget> CheckUrl(std::string_view url, std::span<const fs::path> allowedFolders,
                                  std::string& error) {
    const std::string scheme = UrlScheme(url);
    const std::string text(url);
    if (scheme.empty()) {
        error = "\"" + text + "\" is not a URL";
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//")) {
        error = text + ": expected \"" + scheme + "://\"";
        return std::nullopt;
    }
    rest.remove_prefix(2);
    if (scheme == "http" || scheme == "https") {
        if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
            error = text + ": the URL names no host";
            return std::nullopt;
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        if (std::any_of(rest.begin(), rest.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; })) {
            error = text + ": spaces and control characters must be %-escaped";
            return std::nullopt;
        }
        return UrlTarget{UrlTarget::Kind::Network, {}};
    }
    if (scheme == "file")
        return CheckFileUrl(url, rest, allowedFolders, error);
    error = text + ": the scheme \"" + scheme +
            "\" is not supported (only http, https and files of the game)";
    return std::nullopt;
}

}  // namespace engine
