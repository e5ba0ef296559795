#pragma once

#include "platform/analytics/AnalyticsEvent.h"

namespace platform {

// An analytics back end behind AnalyticsManager.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    virtual bool EnableDebug() const = 0;
    virtual void SetEnableDebug(bool enable) = 0;
    virtual void SendEvent(const AnalyticsEvent& e) = 0;
    virtual void SendStandardEvent(const AnalyticsEvent& e) = 0;
};

}  // namespace platform
