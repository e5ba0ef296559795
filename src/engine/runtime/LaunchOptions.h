#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the game was started with:
//   --headless          no window, even when a display is there
//   --data-dir DIR      where saves and settings go
//   --assets-dir DIR    where the shipped assets are
//   --frames N          run N frames with a fixed frame step and no sleeping, then quit
//   --scene NAME        the first scene
//   --offline           report no internet connection
//   --window WxH        the window's size in pixels (a window front end only)
//   --screenshot FILE   with --frames: write a screenshot of the last frame to FILE
//   --seed N            seed the global random generator before the first scene, so a
//                       --frames run repeats draw for draw
//   --cdn-url URL       the content server the start-up fetches its configuration and
//                       patches from (the shipped game names none)
//   --help, -h          print the usage and exit
struct LaunchOptions {
    struct Size {
        int width = 0;
        int height = 0;
    };

    bool help = false;  // the other options are not read then
    bool headless = false;
    bool offline = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<int> frames;
    std::optional<std::string> scene;
    std::optional<Size> window;
    std::optional<std::string> screenshot;
    std::optional<uint32_t> seed;
    std::optional<std::string> cdnUrl;

    // Parses the arguments (without the program name). On a bad argument returns nothing and
    // sets `error` to a message for the user.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args,
                                              std::string& error);
    // One line per option.
    static const char* Usage();
};

}  // namespace engine
