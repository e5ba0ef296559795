#include "menus/rank/RankPanelViewModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "binding/BindUtility.h"
#include "binding/commands/RelayCommand.h"
#include "core/StringConstants.h"
#include "core/Utils.h"
#include "data/config/GameDataSet.h"
#include "engine/render/Textures.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "menus/mirrors/GameStateManager.h"
#include "menus/mirrors/PlayerCharacter.h"
#include "services/client/RankDataMessage.h"
#include "services/server/LocalServerService.h"
#include "ui/screen/ScreenManagerEx.h"

namespace menus {

namespace {

// A grown score, truncated towards zero and kept within 32 bits.
int32_t Saturated(double score) {
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (score >= highest)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(score);
}

// `count` picks of the list, drawn without repetition; a shorter list repeats its picks in
// turn ("" for an empty one).
std::vector<std::string> Picks(const std::vector<std::string>& list, int count, const char* what) {
    if (static_cast<int>(list.size()) < count)
        engine::Log::Warning(std::string("RankPanelViewModel: fewer than ") +
                             std::to_string(count) + " " + what + "; picks repeat");
    const std::vector<std::string> drawn =
        core::Utils::RandomList(list, std::min<int>(count, static_cast<int>(list.size())));
    std::vector<std::string> picks;
    picks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        picks.push_back(drawn.empty() ? std::string() : drawn[i % drawn.size()]);
    return picks;
}

}  // namespace

RankPanelViewModel* RankPanelViewModel::Instance() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<RankPanelViewModel>()) {
        instance_ = found;
        return found;
    }
    engine::Log::Warning("Can not find RankPanelViewModel instance");
    return nullptr;
}

bool RankPanelViewModel::HasMirrors() const {
    return player && GameStateManager::IsCreated();
}

void RankPanelViewModel::Awake() {
    instance_ = this;
    if (PlayerCharacter::IsCreated())
        player = PlayerCharacter::Instance().PlayerMsg();
    sm = ui::ScreenManagerEx::Instance();
    backCommand_ = std::make_shared<binding::RelayCommand>([this] {
        if (ui::ScreenManagerEx* screens = sm ? sm.Get() : ui::ScreenManagerEx::Instance())
            screens->PopState();
    });
    binding::BindUtility::AddSource(core::ObjectHandle(this), std::string(BindingName));
    published_ = true;
    endlessRankItems.clear();
    endlessRankModels = std::make_shared<ModelList>();
    tmpEndlessRankModels = std::make_shared<ModelList>();
    if (!HasMirrors()) {
        engine::Log::Error("RankPanelViewModel: the player's mirrors are not set up");
        return;
    }
    if (player->ResetData())
        RebuildAfterReset();
    else
        CreateRealRankData();
}

void RankPanelViewModel::Start() {
    if (ui::ScreenManagerEx* screens = sm ? sm.Get() : ui::ScreenManagerEx::Instance()) {
        screens->RegisterStateEvent(std::string(StateName), {this, &RankPanelViewModel::OnEnter},
                                    {});
        enterRegistered_ = true;
    }
}

void RankPanelViewModel::OnDisable() {
    if (published_)
        binding::BindUtility::RemoveSource(core::ObjectHandle(this));
    published_ = false;
}

void RankPanelViewModel::OnDestroy() {
    if (instance_ == this)
        instance_.Reset();
    if (enterRegistered_)
        if (ui::ScreenManagerEx* screens = sm.Get())
            screens->UnregisterStateEvent(std::string(StateName),
                                          {this, &RankPanelViewModel::OnEnter}, {});
    enterRegistered_ = false;
    if (published_)
        binding::BindUtility::RemoveSource(core::ObjectHandle(this));
    published_ = false;
}

void RankPanelViewModel::OnEnter() {
    if (HasMirrors() && player->ResetData())
        RebuildAfterReset();
}

void RankPanelViewModel::RebuildAfterReset() {
    services::LocalServerService::Instance().ModifiResetData();
    RefreshRank();
}

void RankPanelViewModel::CreateRealRankData() {
    playerEndlessRankItemData = player->LocalPlayerRank();
    endlessRankItems.clear();
    for (const auto& [rank, row] : *GameStateManager::Instance().StateMsg()->RankDataItems())
        endlessRankItems.push_back(row);
}

void RankPanelViewModel::RefreshRank() {
    if (!HasMirrors()) {
        engine::Log::Error("RankPanelViewModel: the player's mirrors are not set up");
        return;
    }
    endlessRankModels->Clear();
    tmpEndlessRankModels->Clear();
    ResetEndless();
    auto message = std::make_shared<services::RankDataMessage>();
    message->localPlayerItem = playerEndlessRankItemData;
    int32_t key = 1;
    for (const RowPointer& row : endlessRankItems)
        message->rankDic.Add(key++, row);
    services::LocalServerService::Instance().RefreshRank(std::move(message));
    NotifyAllPropertiesChanged();
}

void RankPanelViewModel::ResetEndless() {
    if (!HasMirrors())
        return;
    const int32_t score = player->BestScore();
    // A mirror without rows has no ranking to move on: a new one is built.
    if (score != 0 && GameStateManager::Instance().StateMsg()->RankDataItems()->Count() > 0)
        MoveRankingOn(score);
    else
        BuildFreshRanking();
}

void RankPanelViewModel::MoveRankingOn(int32_t score) {
    endlessRankItems.clear();
    for (const auto& [rank, row] : *GameStateManager::Instance().StateMsg()->RankDataItems())
        endlessRankItems.push_back(row);
    RowPointer playerRow;
    for (const RowPointer& row : endlessRankItems) {
        if (row->IsLocalPlayer()) {
            row->SetGold(score);
            playerRow = row;
        } else if (core::Utils::Random01() >= 0.5f) {
            const double raise = 1.0 + engine::Random::Range(0.001f, 0.02f);
            row->SetGold(Saturated(raise * row->Gold()));
        }
    }
    const bool appended = !playerRow;
    if (appended) {
        playerRow = player->LocalPlayerRank();
        playerRow->SetGold(score);
        endlessRankItems.push_back(playerRow);
    }
    std::stable_sort(
        endlessRankItems.begin(), endlessRankItems.end(),
        [](const RowPointer& a, const RowPointer& b) { return a->Gold() > b->Gold(); });
    // The list keeps its length: when the player sorts last, the player's row goes and
    // keeps the rank it had.
    if (appended)
        endlessRankItems.pop_back();
    int32_t rank = 1;
    for (const RowPointer& row : endlessRankItems)
        row->SetRank(rank++);
    playerEndlessRankItemData = std::make_shared<data::RankItemData>(
        player->UserIcon(), player->Username(), playerRow->Rank(), score, true);
}

void RankPanelViewModel::BuildFreshRanking() {
    constexpr int count = core::StringConstants::RankCount;
    std::vector<std::string> spriteNames;
    if (spriteTable)
        for (const auto& sprite : spriteTable->spriteList)
            if (sprite)
                spriteNames.push_back(sprite->Name());
    const std::vector<std::string> icons = Picks(spriteNames, count, "ranking sprites");
    const std::vector<std::string> names =
        Picks(data::GameDataSet::Instance().AINameList, count, "computer names");

    endlessRankItems.clear();
    const engine::Vector2 start = core::StringConstants::LastRankInitScoreRandom;
    const engine::Vector2 ratio = core::StringConstants::AIScoreAddRatio;
    double g = engine::Random::Range(start.x, start.y);
    for (int r = count; r >= 1; --r) {
        const int32_t shown = Saturated(g);
        endlessRankItems.push_back(
            std::make_shared<data::RankItemData>(icons[r - 1], names[r - 1], r, shown, false));
        g = (1.0 + engine::Random::Range(ratio.x, ratio.y)) * shown;
    }
    std::reverse(endlessRankItems.begin(), endlessRankItems.end());
    playerEndlessRankItemData = std::make_shared<data::RankItemData>(
        player->UserIcon(), player->Username(), engine::Random::Range(105, 125), 0, true);
}

std::string RankPanelViewModel::Icon() const {
    return playerEndlessRankItemData ? playerEndlessRankItemData->Icon().Value() : std::string();
}
std::string RankPanelViewModel::RowName() const {
    return playerEndlessRankItemData ? playerEndlessRankItemData->Name().Value() : std::string();
}
int32_t RankPanelViewModel::Rank() const {
    return playerEndlessRankItemData ? playerEndlessRankItemData->Rank() : 0;
}
int32_t RankPanelViewModel::Gold() const {
    return playerEndlessRankItemData ? playerEndlessRankItemData->Gold() : 0;
}

int32_t RankPanelViewModel::Count() const {
    engine::Log::Error("RankPanelViewModel.Count is not supported");
    return 0;
}

std::shared_ptr<RankPanelViewModel::Rows> RankPanelViewModel::RankDataItems() const {
    if (!GameStateManager::IsCreated())
        return nullptr;
    return GameStateManager::Instance().StateMsg()->RankDataItems();
}

float RankPanelViewModel::RangeValue(const engine::Vector2& range) {
    return engine::Random::Range(range.x, range.y);
}

int32_t RankPanelViewModel::EndlessRankScore(int32_t rankIndex, int32_t playerSegment,
                                             int32_t playerStorylevelPass,
                                             int32_t playerRankIndex) {
    int32_t d = 0;
    if (rankIndex < -9 || rankIndex > 9)
        d = playerSegment - rankIndex / 10;
    else if (playerSegment != 0)
        d = playerSegment + 10 - rankIndex;
    else
        d = playerRankIndex - rankIndex;
    return playerStorylevelPass + 10 * d;
}

}  // namespace menus
