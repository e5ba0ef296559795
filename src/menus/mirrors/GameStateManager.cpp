#include "menus/mirrors/GameStateManager.h"

#include <algorithm>
#include <utility>

#include "binding/collections/KeyValuePair.h"
#include "binding/commands/RelayCommand.h"
#include "data/config/GameDataSet.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "match/TrainManager.h"
#include "menus/level/LevelChapterModel.h"
#include "menus/level/LevelItemModel.h"
#include "menus/level/PlayLevelViewModel.h"
#include "menus/mirrors/PlayerCharacter.h"
#include "menus/models/AdvertisementItemModel.h"
#include "menus/models/DailyMissionsItemModel.h"
#include "platform/PlatformHooks.h"

namespace menus {

namespace {

std::unique_ptr<GameStateManager>& Slot() {
    static std::unique_ptr<GameStateManager> instance;
    return instance;
}

// Calls visit(key, entry) for every key-value pair a change carries.
template <class K, class V, class Visit>
void ForEachPair(const binding::NotifyCollectionChangedEventArgs::Items& items, Visit&& visit) {
    if (!items)
        return;
    for (int32_t i = 0; i < items->Count(); ++i)
        if (const binding::KeyValuePair* pair = binding::PairOf(items->ItemAt(i))) {
            auto [key, value] = pair->As<K, V>();
            if (value)
                visit(key, value);
        }
}

template <class T>
void RemoveFromList(binding::ObservableList<std::shared_ptr<T>>& list,
                    const std::shared_ptr<T>& item) {
    list.Remove(item);
}

}  // namespace

GameStateManager& GameStateManager::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<GameStateManager>();
    return *slot;
}

bool GameStateManager::IsCreated() {
    return Slot() && Slot()->created_;
}

void GameStateManager::ResetForTests() {
    Slot().reset();
}

GameStateManager::~GameStateManager() {
    ClearInstance();
    Unsubscribe();
}

void GameStateManager::CreateInstance() {
    if (created_) {
        engine::Log::Warning("GameStateManager is already created; ignored");
        return;
    }
    created_ = true;
    stateMsg = std::make_shared<data::StateMessage>();
    stateMsg->AddPropertyChanged({this, &GameStateManager::StateMsg_PropertyChanged});
    stateMsg->LevelStates()->AddCollectionChanged(
        {this, &GameStateManager::OnLevelStatesCollectionChanged});
    stateMsg->LevelChapterStates()->AddCollectionChanged(
        {this, &GameStateManager::OnLevelChapterStatesCollectionChanged});
    stateMsg->AdItemStates()->AddCollectionChanged(
        {this, &GameStateManager::OnAdItemStatesCollectionChanged});
    services::ClientService& client = services::ClientService::Instance();
    if (client.ServerService()) {
        clientService_ = &client;
        client.PushStateDataEvent.Add({this, &GameStateManager::client_PushStateDataEvent});
    }
    InitLevelData();
    InitAdvertisementData();
    InitClientMissionData();
    InstallHooks();
}

void GameStateManager::ClearInstance() {
    if (!created_)
        return;
    created_ = false;
    if (clientService_)
        clientService_->PushStateDataEvent.Remove(
            {this, &GameStateManager::client_PushStateDataEvent});
    clientService_ = nullptr;
    ResetHooks();
}

void GameStateManager::Unsubscribe() {
    if (!stateMsg)
        return;
    stateMsg->RemovePropertyChanged({this, &GameStateManager::StateMsg_PropertyChanged});
    stateMsg->LevelStates()->RemoveCollectionChanged(
        {this, &GameStateManager::OnLevelStatesCollectionChanged});
    stateMsg->LevelChapterStates()->RemoveCollectionChanged(
        {this, &GameStateManager::OnLevelChapterStatesCollectionChanged});
    stateMsg->AdItemStates()->RemoveCollectionChanged(
        {this, &GameStateManager::OnAdItemStatesCollectionChanged});
    stateMsg->DailyMissions()->RemoveCollectionChanged(
        {this, &GameStateManager::DailyMissions_CollectionChanged});
    stateMsg->AvatarMissions()->RemoveCollectionChanged(
        {this, &GameStateManager::OnAvatarMissionsCollectionChanged});
}

void GameStateManager::client_PushStateDataEvent(
    const services::ClientService::PushBuffer& buffer) {
    if (stateMsg && buffer)
        stateMsg->Deserialize(*buffer);
}

void GameStateManager::InitLevelData() {
    levelChapterList = std::make_shared<List<LevelChapterModel>>();
    levelChapterDic.clear();
    levelNodeDic.clear();
    levelNodeList = std::make_shared<List<LevelItemModel>>();
    const auto& levels = data::GameDataSet::Instance().levelDataDictionary;
    for (const auto& [levelID, row] : levels) {
        if (levelChapterDic.contains(levelID)) {
            engine::Log::Error("GameStateManager: duplicate level " + std::to_string(levelID));
            continue;
        }
        auto chapter = std::make_shared<LevelChapterModel>(levelID);
        levelChapterList->Add(chapter);
        levelChapterDic.emplace(levelID, std::move(chapter));
    }
    for (const auto& [levelID, row] : levels) {
        if (levelNodeDic.contains(row->LevelID)) {
            engine::Log::Error("GameStateManager: duplicate level " + std::to_string(row->LevelID));
            continue;
        }
        auto node = std::make_shared<LevelItemModel>(row);
        levelNodeList->Add(node);
        levelNodeDic.emplace(row->LevelID, node);
        if (auto state = data::FindRecord(stateMsg->LevelStates()->Items(), row->LevelID))
            node->SetStateMsg(std::move(state));
    }
}

void GameStateManager::InitAdvertisementData() {
    adItemModelDic.clear();
    for (const auto& [category, row] :
         data::GameDataSet::Instance().advertisementItemCategoryDictionary) {
        if (adItemModelDic.contains(row->ItemID)) {
            engine::Log::Error("GameStateManager: duplicate ad placement " + row->ItemID);
            continue;
        }
        adItemModelDic.emplace(row->ItemID, std::make_shared<AdvertisementItemModel>(row->ItemID));
    }
}

void GameStateManager::InitClientMissionData() {
    avatarMissionsItemModelDic.clear();
    avatarMissionsItemModelList = std::make_shared<List<AvatarMissionItemModel>>();
    dailyMissionsItemModelDic.clear();
    dailyMissionsItemModelList = std::make_shared<List<DailyMissionsItemModel>>();
    for (const auto& [key, entry] : *stateMsg->AvatarMissions())
        if (entry)
            AddAvatarMission(key, entry);
    stateMsg->DailyMissions()->AddCollectionChanged(
        {this, &GameStateManager::DailyMissions_CollectionChanged});
    stateMsg->AvatarMissions()->AddCollectionChanged(
        {this, &GameStateManager::OnAvatarMissionsCollectionChanged});
}

void GameStateManager::AddAvatarMission(int32_t key,
                                        const std::shared_ptr<data::MissionMessage>& entry) {
    if (const auto old = avatarMissionsItemModelDic.find(key);
        old != avatarMissionsItemModelDic.end()) {
        engine::Log::Warning("GameStateManager: avatar mission " + std::to_string(key) +
                             " added again; its model is replaced");
        RemoveFromList(*avatarMissionsItemModelList, old->second);
        avatarMissionsItemModelDic.erase(old);
    }
    auto model = std::make_shared<AvatarMissionItemModel>(entry);
    avatarMissionsItemModelList->Add(model);
    avatarMissionsItemModelDic.emplace(key, std::move(model));
}

void GameStateManager::AddDailyMission(int32_t key,
                                       const std::shared_ptr<data::MissionMessage>& entry) {
    if (const auto old = dailyMissionsItemModelDic.find(key);
        old != dailyMissionsItemModelDic.end()) {
        engine::Log::Warning("GameStateManager: daily mission " + std::to_string(key) +
                             " added again; its model is replaced");
        RemoveFromList(*dailyMissionsItemModelList, old->second);
        dailyMissionsItemModelDic.erase(old);
    }
    auto model = std::make_shared<DailyMissionsItemModel>(entry);
    dailyMissionsItemModelList->Add(model);
    dailyMissionsItemModelDic.emplace(key, model);
    // The commands hold their model weakly: the model holds them.
    std::weak_ptr<DailyMissionsItemModel> weak = model;
    model->SetGoToTaskMenu(std::make_shared<binding::RelayCommand>([this, weak] {
        if (auto item = weak.lock())
            GoToMissionTargetMenu(*item);
    }));
    model->SetGetAwardCommand(std::make_shared<binding::RelayCommand>([this, weak] {
        if (auto item = weak.lock())
            GetDailyMissionItemAward(item);
    }));
}

void GameStateManager::OnLevelChapterStatesCollectionChanged(core::Reflected*, const Args& e) {
    if (e.Action() != binding::NotifyCollectionChangedAction::Add)
        return;
    ForEachPair<int32_t, std::shared_ptr<data::LevelChapterState>>(
        e.NewItems(), [this](int32_t, const std::shared_ptr<data::LevelChapterState>& entry) {
            const auto found = levelChapterDic.find(entry->LevelChapterID());
            if (found != levelChapterDic.end())
                found->second->ModifyState();
        });
}

void GameStateManager::OnLevelStatesCollectionChanged(core::Reflected*, const Args& e) {
    if (e.Action() != binding::NotifyCollectionChangedAction::Add)
        return;
    ForEachPair<int32_t, std::shared_ptr<data::LevelState>>(
        e.NewItems(), [this](int32_t, const std::shared_ptr<data::LevelState>& entry) {
            const auto found = levelNodeDic.find(entry->LevelID());
            if (found != levelNodeDic.end())
                found->second->SetStateMsg(entry);
        });
}

void GameStateManager::OnAdItemStatesCollectionChanged(core::Reflected*, const Args& e) {
    if (e.Action() != binding::NotifyCollectionChangedAction::Add)
        return;
    ForEachPair<std::string, std::shared_ptr<data::AdvertisementItemState>>(
        e.NewItems(),
        [this](const std::string& key, const std::shared_ptr<data::AdvertisementItemState>& entry) {
            const auto found = adItemModelDic.find(key);
            if (found != adItemModelDic.end())
                found->second->SetItemState(entry);
        });
}

void GameStateManager::DailyMissions_CollectionChanged(core::Reflected*, const Args& e) {
    using Entry = std::shared_ptr<data::MissionMessage>;
    if (e.Action() == binding::NotifyCollectionChangedAction::Add) {
        ForEachPair<int32_t, Entry>(
            e.NewItems(), [this](int32_t key, const Entry& entry) { AddDailyMission(key, entry); });
    } else if (e.Action() == binding::NotifyCollectionChangedAction::Remove) {
        ForEachPair<int32_t, Entry>(e.OldItems(), [this](int32_t key, const Entry&) {
            const auto found = dailyMissionsItemModelDic.find(key);
            if (found == dailyMissionsItemModelDic.end())
                return;
            RemoveFromList(*dailyMissionsItemModelList, found->second);
            dailyMissionsItemModelDic.erase(found);
        });
    }
}

void GameStateManager::OnAvatarMissionsCollectionChanged(core::Reflected*, const Args& e) {
    using Entry = std::shared_ptr<data::MissionMessage>;
    switch (e.Action()) {
        case binding::NotifyCollectionChangedAction::Add:
            ForEachPair<int32_t, Entry>(e.NewItems(), [this](int32_t key, const Entry& entry) {
                AddAvatarMission(key, entry);
            });
            break;
        case binding::NotifyCollectionChangedAction::Remove:
            ForEachPair<int32_t, Entry>(e.OldItems(), [this](int32_t key, const Entry&) {
                const auto found = avatarMissionsItemModelDic.find(key);
                if (found == avatarMissionsItemModelDic.end())
                    return;
                RemoveFromList(*avatarMissionsItemModelList, found->second);
                avatarMissionsItemModelDic.erase(found);
            });
            break;
        case binding::NotifyCollectionChangedAction::Reset:
            avatarMissionsItemModelList->Clear();
            avatarMissionsItemModelDic.clear();
            break;
        default:
            break;
    }
}

std::shared_ptr<data::LevelChapterState> GameStateManager::GetLevelChapterState(int32_t id) const {
    return stateMsg ? data::FindRecord(stateMsg->LevelChapterStates()->Items(), id) : nullptr;
}

data::RecordPtr<data::LevelData> GameStateManager::NextLevel() const {
    const int32_t index =
        PlayerCharacter::IsCreated() ? PlayerCharacter::Instance().BestScore() : 0;
    return data::GameDataSet::Instance().GetLevelDataWithIndex(index);
}

bool GameStateManager::IsLastLevel() const {
    // Without the story-level panel in the scene there is no current level (-1).
    const PlayLevelViewModel* panel = engine::FindObjectOfType<PlayLevelViewModel>();
    const int32_t current = panel ? panel->CurLevelIndex() : -1;
    const int32_t unlocked = stateMsg ? stateMsg->UnlockedLevelChapters() : 0;
    return std::min(current, unlocked) >= data::GameDataSet::Instance().levelDataDictionary.Count();
}

std::shared_ptr<AdvertisementItemModel> GameStateManager::GetAdvertisementItemModel(
    data::AdCategory category) const {
    const auto row = data::GameDataSet::Instance().GetAdvertisementItemData(category);
    if (!row)
        return nullptr;
    const auto found = adItemModelDic.find(row->ItemID);
    return found == adItemModelDic.end() ? nullptr : found->second;
}

std::shared_ptr<AvatarMissionItemModel> GameStateManager::GetAvatarMissionItem(
    int32_t missionID) const {
    const auto found = avatarMissionsItemModelDic.find(missionID);
    if (found == avatarMissionsItemModelDic.end()) {
        engine::Log::Error("Avatar Mission is null, MissionID = " + std::to_string(missionID));
        return nullptr;
    }
    return found->second;
}

void GameStateManager::GetDailyMissionItemAward(
    const std::shared_ptr<DailyMissionsItemModel>& item) {
    const auto& server = services::ClientService::Instance().ServerService();
    if (!server || !item || !item->IsDone() || item->IsGetAward() || !item->NestMissionMsg())
        return;
    selectedDailyMissionItemModel = item;
    server->ClaimDailyMission(item->NestMissionMsg()->MissionID());
}

void GameStateManager::InstallHooks() {
    platform::PlatformHooks::SetUnlockedLevelChaptersHook([]() -> int32_t {
        if (!GameStateManager::IsCreated())
            return 0;
        return GameStateManager::Instance().StateMsg()->UnlockedLevelChapters();
    });
    match::TrainManager::SetNextLevelHook([]() -> std::optional<int32_t> {
        if (!GameStateManager::IsCreated())
            return std::nullopt;
        const auto level = GameStateManager::Instance().NextLevel();
        if (!level)
            return std::nullopt;
        return level->LevelIndex;
    });
}

void GameStateManager::ResetHooks() {
    platform::PlatformHooks::SetUnlockedLevelChaptersHook(nullptr);
    match::TrainManager::SetNextLevelHook(nullptr);
}

}  // namespace menus
