#pragma once

#include <string>
#include <tuple>

#include "app/startup/ITask.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace app {

// Start-up worker: brings up the asset-bundle manager, from the content server's patch
// folder when the configuration offers this build's patch version, else from the bundles
// shipped in StreamingAssets/AssetBundles, else (a build that ships none) from the assets
// folder in use. A local start that fails shows the error box and never finishes.
class CheckPatchTask : public engine::Component, public ITask {
public:
    std::string bundleUri;
    int32_t currentPatchVersion = 100;
    std::string messageBoxName;
    bool enableDebug = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("bundleUri", &CheckPatchTask::bundleUri),
            engine::Field("currentPatchVersion", &CheckPatchTask::currentPatchVersion),
            engine::Field("messageBoxName", &CheckPatchTask::messageBoxName),
            engine::Field("enableDebug", &CheckPatchTask::enableDebug));
    }

    float Progress() const override { return progress_; }
    bool IsDone() const override { return isDone_; }
    void StartTask() override;

    // The shipped bundles' folder ("<streaming assets>/AssetBundles/"), or "" when the
    // build ships none.
    static std::string LocalPath();
    // The patch folder the configuration points at, or "" for the local bundles.
    std::string ChooseSource() const;
    bool SuccessFlag() const { return successFlag_; }

private:
    engine::Routine Run();
    engine::Routine BringUp(std::string address);
    void Note(const std::string& line) const;

    float progress_ = 0;
    bool isDone_ = false;
    bool successFlag_ = false;
};

}  // namespace app

CORE_TYPE_NAME(app::CheckPatchTask, "CheckPatchTask");
