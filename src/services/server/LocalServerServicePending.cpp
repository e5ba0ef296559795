// The requests whose rules (wallet, shop, gacha, sign-in claims, levels, profile, tutorial)
// are not built yet. Each logs an error per call, so no request is lost without a trace.
#include "core/TarnelLogger.h"
#include "services/server/LocalServerService.h"

namespace services {

void LocalServerService::NotAvailable(const char* operation) const {
    core::LoggerFor<LocalServerService>().Error("{0} is not available yet", operation);
}

void LocalServerService::OpenGachaBox(std::shared_ptr<const data::ShopItemData>,
                                      const std::string&) {
    NotAvailable("OpenGachaBox");
}

void LocalServerService::FetchFreeGachaBox() {
    NotAvailable("FetchFreeGachaBox");
}

void LocalServerService::FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem>) {
    NotAvailable("FetchLuckyPlateReward");
}

void LocalServerService::ModifyFreeGold(const std::string&, core::DateTime) {
    NotAvailable("ModifyFreeGold");
}

void LocalServerService::AddByNewGachaBoxConfig(std::shared_ptr<const data::NewGachaBoxConfig>) {
    NotAvailable("AddByNewGachaBoxConfig");
}

}  // namespace services
