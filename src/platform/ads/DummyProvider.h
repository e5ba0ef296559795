#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "platform/ads/IAdProvider.h"

namespace platform {

// The advertising stand-in of this build: always ready, available whenever the network is
// reachable, and every advertisement it is asked to show fails half a second of real time
// later. The delay runs as a routine of the host component (the ad facade that owns this
// provider), so it follows the engine's clock.
class DummyProvider final : public IAdProvider {
public:
    static constexpr double FailDelaySeconds = 0.5;

    explicit DummyProvider(engine::Component& host) : host(host) {}

    bool IsReady() const override { return true; }
    core::Event<AdsResult>& CloseEvent() override { return closeEvent; }
    // Schedules one CloseEvent with Failed, FailDelaySeconds from now.
    void Show(const std::string& adGroupID, data::AdsType adsType) override;
    void ShowImmediately(const std::string&, data::AdsType) override {}
    void CloseImmediately(const std::string&) override {}
    // True when the network is reachable (PlatformHooks::NetworkReachable).
    bool IsRewardVideoAvailable(const std::string& adGroupID, data::AdsType adsType) override;
    void CloseBanner() override {}

private:
    engine::Routine FailLater();

    engine::Component& host;
    core::Event<AdsResult> closeEvent;
};

}  // namespace platform
