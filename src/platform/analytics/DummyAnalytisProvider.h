#pragma once

#include "platform/analytics/IAnalyticsProvider.h"

namespace platform {

// The analytics back end of this build: an event goes no further than the log line
// "dummy SendTarnelEvent. event={0}" with its JSON, written only when debugging is on.
class DummyAnalytisProvider final : public IAnalyticsProvider {
public:
    bool EnableDebug() const override { return enableDebug; }
    void SetEnableDebug(bool enable) override { enableDebug = enable; }
    void SendEvent(const AnalyticsEvent& e) override;
    void SendStandardEvent(const AnalyticsEvent&) override {}

private:
    bool enableDebug = false;
};

}  // namespace platform
