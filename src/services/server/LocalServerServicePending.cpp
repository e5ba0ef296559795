// The requests whose rules (wallet, shop, gacha, sign-in claims, levels, profile, tutorial)
// are not built yet. Each logs an error per call, so no request is lost without a trace.
#include "core/TarnelLogger.h"
#include "services/server/LocalServerService.h"

namespace services {

void LocalServerService::NotAvailable(const char* operation) const {
    core::LoggerFor<LocalServerService>().Error("{0} is not available yet", operation);
}

void LocalServerService::CreateAccount(const std::string&, const std::string&) {
    NotAvailable("CreateAccount");
}

void LocalServerService::Login(const std::string&, const std::string&) {
    NotAvailable("Login");
}

void LocalServerService::Logout() {
    NotAvailable("Logout");
}

void LocalServerService::SetUsername(const std::string&) {
    NotAvailable("SetUsername");
}

void LocalServerService::SetUserIcon(const std::string&) {
    NotAvailable("SetUserIcon");
}

void LocalServerService::StartStoryLevel(int32_t) {
    NotAvailable("StartStoryLevel");
}

void LocalServerService::EndStoryLevel(std::shared_ptr<const LevelEndMessage>) {
    NotAvailable("EndStoryLevel");
}

void LocalServerService::StartEndlessLevel(const std::string&) {
    NotAvailable("StartEndlessLevel");
}

void LocalServerService::EndEndlessLevel(std::shared_ptr<const LevelEndMessage>) {
    NotAvailable("EndEndlessLevel");
}

void LocalServerService::SetTutorialState(int32_t) {
    NotAvailable("SetTutorialState");
}

void LocalServerService::GetTutorialState() {
    NotAvailable("GetTutorialState");
}

void LocalServerService::SetTutorialFlag(uint32_t) {
    NotAvailable("SetTutorialFlag");
}

void LocalServerService::GetTutorialFlag() {
    NotAvailable("GetTutorialFlag");
}

void LocalServerService::ClaimDailyReward() {
    NotAvailable("ClaimDailyReward");
}

void LocalServerService::ClaimDailyMission(int32_t) {
    NotAvailable("ClaimDailyMission");
}

void LocalServerService::ClaimPlayerLevelReward(int32_t) {
    NotAvailable("ClaimPlayerLevelReward");
}

void LocalServerService::ModifyLevelState(int32_t) {
    NotAvailable("ModifyLevelState");
}

void LocalServerService::ModifyLevelStateDetail(int32_t, bool, bool, int32_t) {
    NotAvailable("ModifyLevelStateDetail");
}

void LocalServerService::ModifyUnlockLevel(int32_t) {
    NotAvailable("ModifyUnlockLevel");
}

void LocalServerService::OpenGachaBox(std::shared_ptr<const data::ShopItemData>,
                                      const std::string&) {
    NotAvailable("OpenGachaBox");
}

void LocalServerService::AddPlayerEmpircle(int32_t) {
    NotAvailable("AddPlayerEmpircle");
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

void LocalServerService::ModifyPlayerIconAndName(const std::string&, const std::string&) {
    NotAvailable("ModifyPlayerIconAndName");
}

void LocalServerService::AddByNewGachaBoxConfig(std::shared_ptr<const data::NewGachaBoxConfig>) {
    NotAvailable("AddByNewGachaBoxConfig");
}

void LocalServerService::ModifiResetData() {
    NotAvailable("ModifiResetData");
}

}  // namespace services
