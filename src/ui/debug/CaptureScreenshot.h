#pragma once

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace ui {

// A developer aid: each press of K saves the screen as the next free numbered PNG,
// `path`/`fileName`-N.png (a relative path is under the data folder), at `quality` times the
// screen's resolution. Numbers start at 0 every run; existing files are skipped, never
// overwritten.
class CaptureScreenshot : public engine::Component {
public:
    enum class SCQuality { LOW = 1, MEDIUM = 2, GOOD = 3, HIGH = 4, FANTASTIC = 5 };

    SCQuality quality = SCQuality::LOW;
    std::string path;
    std::string fileName = "Screenshot";
    int fileNo = 0;

    // The folder the files go to, once set up.
    const std::filesystem::path& Folder() const { return folder_; }
    // Writes the next free numbered file; returns its path.
    std::filesystem::path Capture();

    void Start() override;
    void Update() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("quality", &CaptureScreenshot::quality),
                               engine::Field("path", &CaptureScreenshot::path),
                               engine::Field("fileName", &CaptureScreenshot::fileName),
                               engine::Field("fileNo", &CaptureScreenshot::fileNo));
    }

private:
    std::filesystem::path NumberedPath() const;

    std::filesystem::path folder_;
};

ENGINE_ENUM(CaptureScreenshot::SCQuality, LOW, MEDIUM, GOOD, HIGH, FANTASTIC)

}  // namespace ui
