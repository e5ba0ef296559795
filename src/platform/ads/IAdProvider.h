#pragma once

#include <string>

#include "core/Event.h"
#include "data/config/AdEnums.h"
#include "platform/ads/AdsResult.h"

namespace platform {

// One advertising back end behind the ad facade.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    // The provider can show an advertisement now.
    virtual bool IsReady() const = 0;
    // Raised once when an advertisement started by Show ends, with its result.
    virtual core::Event<AdsResult>& CloseEvent() = 0;
    // Starts an advertisement of the placement (its scene or group id); its end comes
    // through CloseEvent.
    virtual void Show(const std::string& adGroupID, data::AdsType adsType) = 0;
    // Shows an advertisement that reports no result (splash).
    virtual void ShowImmediately(const std::string& adGroupID, data::AdsType adsType) = 0;
    // Takes down an advertisement shown by ShowImmediately.
    virtual void CloseImmediately(const std::string& adSceneID) = 0;
    virtual bool IsRewardVideoAvailable(const std::string& adGroupID, data::AdsType adsType) = 0;
    virtual void CloseBanner() = 0;
};

}  // namespace platform
