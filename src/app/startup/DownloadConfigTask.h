#pragma once

#include <string>
#include <tuple>

#include "app/startup/ITask.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace app {

// Start-up worker: downloads the start-up configuration from the content server and makes
// it MasterServer's. Always finishes: a failed download keeps the empty configuration
// (patching and the remote game server stay off).
class DownloadConfigTask : public engine::Component, public ITask {
public:
    std::string configUri = "config/serverConfig.json";
    float timeout = 10;  // seconds the download may take

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("configUri", &DownloadConfigTask::configUri),
                               engine::Field("timeout", &DownloadConfigTask::timeout));
    }

    float Progress() const override { return progress_; }
    bool IsDone() const override { return done_; }
    void StartTask() override;

private:
    engine::Routine Download();
    void Finish();

    float progress_ = 0;
    bool done_ = false;
};

}  // namespace app

CORE_TYPE_NAME(app::DownloadConfigTask, "DownloadConfigTask");
