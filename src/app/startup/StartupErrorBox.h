#pragma once

#include <string>

namespace app {

// Opens the start-up's error box `boxName` with a title, a message and the Yes text "确定";
// its Yes quits the game, and every answer closes the box. Logs an error when the scene has
// no message-box manager.
void OpenStartupErrorBox(const std::string& boxName, const std::string& title,
                         const std::string& message);

}  // namespace app
