#include "platform/analytics/DummyAnalytisProvider.h"

#include "core/Format.h"
#include "engine/system/Log.h"

namespace platform {

void DummyAnalytisProvider::SendEvent(const AnalyticsEvent& e) {
    if (enableDebug)
        engine::Log::Info(core::Format("dummy SendTarnelEvent. event={0}", e.Json()));
}

}  // namespace platform
