#include "app/splash/SplashController.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "ui/screen/ScreenManagerEx.h"

namespace app {

void SplashController::Start() {
    pendingActionList_.clear();
    totalTimer_ = 0;
    for (Action action : actions) {
        action.time = totalTimer_;
        totalTimer_ += action.duration;
        pendingActionList_.push_back(std::move(action));
    }
    std::stable_sort(pendingActionList_.begin(), pendingActionList_.end(),
                     [](const Action& a, const Action& b) { return a.time < b.time; });
    hasCurrent_ = false;
    Advance();
}

void SplashController::Update() {
    if (end_)
        return;
    timer.Update();
    while (hasCurrent_) {
        const Action& current = pendingActionList_.front();
        if (!timer.Exceed(current.time + current.duration))
            break;
        Advance();
    }
}

void SplashController::Advance() {
    if (hasCurrent_)
        pendingActionList_.erase(pendingActionList_.begin());
    hasCurrent_ = !pendingActionList_.empty();
    if (hasCurrent_)
        Execute(pendingActionList_.front());
    else
        OnEnd();
}

void SplashController::Execute(const Action& action) {
    if (action.function == Function::ChangeMenu) {
        if (ui::ScreenManagerEx* screens = ui::ScreenManagerEx::Instance())
            screens->PushState(action.stringValue);
    } else {
        engine::Log::Error(
            core::Format("Unhandled function {0}", static_cast<int>(action.function)), this);
    }
    if (enableDebug)
        engine::Log::Info(core::Format("Execute action={0}, value={1}, elapsed={2}",
                                       engine::EnumToString(action.function), action.stringValue,
                                       timer.Elapsed()),
                          this);
}

void SplashController::OnEnd() {
    if (end_)
        return;
    if (enableDebug)
        engine::Log::Info(core::Format("OnEnd, elapsed={0}", timer.Elapsed()), this);
    end_ = true;
    engine::SceneManager::Get().LoadScene(NextScene);
}

}  // namespace app
