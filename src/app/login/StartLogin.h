#pragma once

#include <functional>

#include "app/startup/ITask.h"
#include "binding/BindableVantik.h"
#include "engine/routine/Routine.h"

namespace app {

// The offline login worker of the start-up: brings up the in-process server and the
// client side of the player's data in six steps, one per frame:
//   1. the network core's Init (which makes the server manager create the local host);
//   2. the cross-scene globals (GlobalManager::Instance, which makes them and the client
//      mirrors of the player's documents on first use);
//   3-5. the requests GetInventoryData, GetPlayerData, GetStateData, one per frame;
//   6. the server's BeginGame, called directly; then done, progress 1.
// The first step runs inside StartTask; each later step runs one frame after the one
// before, after that frame's updates, so a request queued in one step has run on the
// server before the next step.
class StartLogin : public binding::BindableVantik, public ITask {
public:
    float Progress() const override { return progress_; }
    bool IsDone() const override { return done_; }
    void StartTask() override;

private:
    engine::Routine Run();

    float progress_ = 0;
    bool done_ = false;
    bool started_ = false;
};

}  // namespace app
