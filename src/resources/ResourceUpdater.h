#pragma once

#include <climits>
#include <vector>

#include "core/Delegate.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace resources {

// Runs the library's per-frame steps once a frame, after every other late update, on the
// scene object "TarnelComponent-ResourceManager" kept across scene loads.
//
// The steps are kept by the class, not by the component: when the component goes (an engine
// reset, a stray Destroy) and a new one is made, the registered steps still run, so
// asynchronous loads never wait for ever.
class ResourceUpdater : public engine::Component {
public:
    using UpdaterDelegate = core::Delegate<void()>;

    static constexpr const char* OBJECT_NAME = "TarnelComponent-ResourceManager";

    // The live updater, found or made (and the manifest loaded) on first access.
    static ResourceUpdater* Instance();

    static void RegisterUpdater(const UpdaterDelegate& up);
    static void UnRegisterUpdater(const UpdaterDelegate& up);
    static const std::vector<UpdaterDelegate>& RegisteredSteps() { return ms_updaterDelegate; }

    int ExecutionOrder() const override { return INT_MAX; }
    void LateUpdate() override;

    // The frame's budget restarts, then every step runs in registration order; a step that
    // throws is logged as a warning and the next one runs.
    static void RunSteps();

    // Forgets the updater and every step (tests).
    static void ResetForTests();

private:
    static engine::Ref<ResourceUpdater> ms_instance;
    static std::vector<UpdaterDelegate> ms_updaterDelegate;
};

}  // namespace resources
