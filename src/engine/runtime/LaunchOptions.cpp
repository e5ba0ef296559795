#include "engine/runtime/LaunchOptions.h"

#include <charconv>

namespace engine {

namespace {
// A whole positive number making up all of `text`.
bool ParsePositive(std::string_view text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out > 0;
}

// "WxH", e.g. 375x812.
std::optional<LaunchOptions::Size> ParseSize(std::string_view text) {
    const size_t x = text.find('x');
    LaunchOptions::Size size;
    if (x == std::string_view::npos || !ParsePositive(text.substr(0, x), size.width) ||
        !ParsePositive(text.substr(x + 1), size.height))
        return std::nullopt;
    return size;
}
}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args,
                                                  std::string& error) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            LaunchOptions help;
            help.help = true;
            return help;
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--window") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            options.window = ParseSize(*v);
            if (!options.window) {
                error = "--window needs a size such as 750x1624, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--data-dir" || arg == "--assets-dir" || arg == "--scene" ||
                   arg == "--screenshot" || arg == "--cdn-url") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = arg + " needs a non-empty value";
                return std::nullopt;
            }
            if (arg == "--data-dir")
                options.dataDir = *v;
            else if (arg == "--assets-dir")
                options.assetsDir = *v;
            else if (arg == "--screenshot")
                options.screenshot = *v;
            else if (arg == "--cdn-url")
                options.cdnUrl = *v;
            else
                options.scene = *v;
        } else if (arg == "--frames") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            int n = 0;
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc() || ptr != v->data() + v->size() || n < 0) {
                error = "--frames needs a whole number of frames, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--seed") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            uint32_t seed = 0;
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || ptr != v->data() + v->size()) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + *v + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (options.screenshot && !options.frames) {
        error = "--screenshot needs --frames N (the screenshot shows the last frame)";
        return std::nullopt;
    }
    return options;
}

const char* LaunchOptions::Usage() {
    return "usage: trainarena [options]\n"
           "  --headless          no window, even where there is a display\n"
           "  --window WxH        the window's size in pixels, such as 750x1624\n"
           "  --offline           play as if there were no internet connection\n"
           "  --data-dir DIR      where saves and settings go\n"
           "  --assets-dir DIR    where the game's assets are\n"
           "  --scene NAME        the first scene\n"
           "  --frames N          run N frames as fast as possible, then quit\n"
           "  --screenshot FILE   with --frames: write a PNG of the last frame to FILE\n"
           "  --seed N            seed the random draws, so a --frames run repeats\n"
           "  --cdn-url URL       the content server for the configuration and patches\n"
           "  --help, -h          print this and exit\n";
}

}  // namespace engine
