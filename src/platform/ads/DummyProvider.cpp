#include "platform/ads/DummyProvider.h"

#include "platform/PlatformHooks.h"

namespace platform {

void DummyProvider::Show(const std::string&, data::AdsType) {
    host.StartRoutine(FailLater());
}

bool DummyProvider::IsRewardVideoAvailable(const std::string&, data::AdsType) {
    return PlatformHooks::NetworkReachable();
}

engine::Routine DummyProvider::FailLater() {
    co_await engine::WaitRealSeconds{FailDelaySeconds};
    closeEvent.Raise(AdsResult::Failed);
}

}  // namespace platform
