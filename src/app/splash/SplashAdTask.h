#pragma once

#include "app/startup/ITask.h"
#include "core/TypeName.h"
#include "engine/object/Component.h"

namespace app {

// Start-up worker: opens the splash advert 2 s after its start and reports done 3 s after
// its start, whatever the advert does. Its progress stays 0.
class SplashAdTask : public engine::Component, public ITask {
public:
    static constexpr int AdDelayMs = 2000;
    static constexpr int DoneDelayMs = 3000;

    float Progress() const override { return 0; }
    bool IsDone() const override { return done_; }
    void StartTask() override;

private:
    bool done_ = false;
};

}  // namespace app

CORE_TYPE_NAME(app::SplashAdTask, "SplashAdTask");
