// The requests whose rules (wallet, shop, gacha, sign-in claims, levels, profile, tutorial)
// are not built yet. Each logs an error per call, so no request is lost without a trace.
#include "core/TarnelLogger.h"
#include "services/server/LocalServerService.h"

namespace services {

void LocalServerService::NotAvailable(const char* operation) const {
    core::LoggerFor<LocalServerService>().Error("{0} is not available yet", operation);
}

}  // namespace services
