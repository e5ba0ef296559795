/*
 * Start settles the folder and base name once; after that a key press runs Capture, which counts
 * fileNo upwards until it meets an unused path.
 */
#include "ui/debug/CaptureScreenshot.h"

#include <system_error>

#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace ui {

namespace fs = std::filesystem;

void CaptureScreenshot::Start() {
    if (path.empty())
        path = "Assets/Screenshots";
    folder_ = fs::path(path);
    if (folder_.is_relative())
        folder_ = engine::Paths::PersistentDataPath() / folder_;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error)
        engine::Log::Error(
            "CaptureScreenshot: cannot create " + folder_.string() + ": " + error.message(), this);
    // Cuts from the last dot, since NumberedPath adds its own extension: "Shot.jpg" becomes "Shot"
    // and "a.b.png" becomes "a.b".
    if (const size_t dot = fileName.rfind('.'); dot != std::string::npos)
        fileName.erase(dot);
}

void CaptureScreenshot::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K))
        Capture();
}

fs::path CaptureScreenshot::NumberedPath() const {
    return folder_ / (fileName + "-" + std::to_string(fileNo) + ".png");
}

fs::path CaptureScreenshot::Capture() {
    for (;;) {
        const fs::path file = NumberedPath();
        // Advances whether or not the number is free, so a second press gets a new name even if
        // the first file is not on disk yet.
        ++fileNo;
        std::error_code error;
        if (!fs::exists(file, error)) {
            engine::ScreenCapture::CaptureScreenshot(file, static_cast<int>(quality));
            return file;
        }
    }
}

}  // namespace ui
