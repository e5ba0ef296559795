#include "platform/PlatformComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "platform/ads/AdvertisementManager.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/android/TovuServiceProvider.h"
#include "platform/purchase/ServiceProviderManager.h"

namespace platform {

void RegisterPlatformComponents() {
    static const bool registered = [] {
        engine::ComponentRegistry::Register<AdvertisementManager>("AdvertisementManager");
        engine::ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager");
        engine::ComponentRegistry::Register<ServiceProviderManager>("ServiceProviderManager");
        engine::ComponentRegistry::Register<TovuServiceProvider>("TovuServiceProvider");
        return true;
    }();
    (void)registered;
}

}  // namespace platform
