#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "binding/collections/NotifyCollectionChangedEventArgs.h"
#include "binding/collections/ObservableList.h"
#include "core/Delegate.h"
#include "core/reflection/Reflected.h"
#include "data/config/AdEnums.h"
#include "data/config/GameDataTables.h"
#include "data/config/LevelData.h"
#include "data/message/StateMessage.h"
#include "services/client/ClientService.h"

namespace menus {

class AdvertisementItemModel;
class AvatarMissionItemModel;
class DailyMissionsItemModel;
class IMissionItemModel;
class LevelChapterModel;
class LevelItemModel;

// The client's mirror of the player's game state: a StateMessage filled by every state
// push, and item models kept in step with its dictionaries (one chapter and one level node
// per configured level, one model per ad placement, one per daily or avatar mission in the
// state). Answers the next and the last level and sends the claim of a daily mission.
// Lives for the whole process; main thread only.
class GameStateManager : public core::DelegateOwner {
public:
    template <class T>
    using List = binding::ObservableList<std::shared_ptr<T>>;
    template <class K, class T>
    using Dic = std::unordered_map<K, std::shared_ptr<T>>;

    static GameStateManager& Instance();
    static bool IsCreated();
    // Clears the mirror when set up and forgets it (tests).
    static void ResetForTests();

    GameStateManager() = default;
    ~GameStateManager();
    GameStateManager(const GameStateManager&) = delete;
    GameStateManager& operator=(const GameStateManager&) = delete;

    // The message and its followers, the state push, then the level, ad and mission models;
    // installs the hooks the lower layers read the state through.
    void CreateInstance();
    // Lets go of the push and puts the hooks back.
    void ClearInstance();
    void client_PushStateDataEvent(const services::ClientService::PushBuffer& buffer);

    std::shared_ptr<data::LevelChapterState> GetLevelChapterState(int32_t id) const;
    // The level whose play-order index is the profile's BestScore; none when no row has it.
    data::RecordPtr<data::LevelData> NextLevel() const;
    bool IsLastLevel() const;
    std::shared_ptr<AdvertisementItemModel> GetAdvertisementItemModel(
        data::AdCategory category) const;
    std::shared_ptr<AvatarMissionItemModel> GetAvatarMissionItem(int32_t missionID) const;
    // Sends the claim of a done, unclaimed daily mission.
    void GetDailyMissionItemAward(const std::shared_ptr<DailyMissionsItemModel>& item);
    void GoToMissionTargetMenu(const IMissionItemModel&) {}

    const std::shared_ptr<data::StateMessage>& StateMsg() const { return stateMsg; }
    const Dic<std::string, AdvertisementItemModel>& AdItemModelDic() const {
        return adItemModelDic;
    }
    const std::shared_ptr<List<LevelChapterModel>>& LevelChapterList() const {
        return levelChapterList;
    }
    const Dic<int32_t, LevelChapterModel>& LevelChapterDic() const { return levelChapterDic; }
    const std::shared_ptr<List<LevelItemModel>>& LevelNodeList() const { return levelNodeList; }
    const Dic<int32_t, LevelItemModel>& LevelNodeDic() const { return levelNodeDic; }
    const Dic<int32_t, AvatarMissionItemModel>& AvatarMissionsItemModelDic() const {
        return avatarMissionsItemModelDic;
    }
    const std::shared_ptr<List<AvatarMissionItemModel>>& AvatarMissionsItemModelList() const {
        return avatarMissionsItemModelList;
    }
    const std::shared_ptr<DailyMissionsItemModel>& SelectedDailyMissionItemModel() const {
        return selectedDailyMissionItemModel;
    }
    const std::shared_ptr<List<DailyMissionsItemModel>>& DailyMissionsItemModelList() const {
        return dailyMissionsItemModelList;
    }
    const Dic<int32_t, DailyMissionsItemModel>& DailyMissionsItemModelDic() const {
        return dailyMissionsItemModelDic;
    }

private:
    using Args = binding::NotifyCollectionChangedEventArgs;

    void InitLevelData();
    void InitAdvertisementData();
    void InitClientMissionData();
    void AddAvatarMission(int32_t key, const std::shared_ptr<data::MissionMessage>& entry);
    void AddDailyMission(int32_t key, const std::shared_ptr<data::MissionMessage>& entry);
    void StateMsg_PropertyChanged(core::Reflected*, binding::PropertyName) {}
    void OnLevelStatesCollectionChanged(core::Reflected* sender, const Args& e);
    void OnLevelChapterStatesCollectionChanged(core::Reflected* sender, const Args& e);
    void OnAdItemStatesCollectionChanged(core::Reflected* sender, const Args& e);
    void DailyMissions_CollectionChanged(core::Reflected* sender, const Args& e);
    void OnAvatarMissionsCollectionChanged(core::Reflected* sender, const Args& e);
    void Unsubscribe();
    static void InstallHooks();
    static void ResetHooks();

    Dic<std::string, AdvertisementItemModel> adItemModelDic;
    std::shared_ptr<data::StateMessage> stateMsg;
    std::shared_ptr<List<LevelChapterModel>> levelChapterList;
    Dic<int32_t, LevelChapterModel> levelChapterDic;
    Dic<int32_t, LevelItemModel> levelNodeDic;
    std::shared_ptr<List<LevelItemModel>> levelNodeList;
    Dic<int32_t, AvatarMissionItemModel> avatarMissionsItemModelDic;
    std::shared_ptr<List<AvatarMissionItemModel>> avatarMissionsItemModelList;
    std::shared_ptr<DailyMissionsItemModel> selectedDailyMissionItemModel;
    Dic<int32_t, DailyMissionsItemModel> dailyMissionsItemModelDic;
    std::shared_ptr<List<DailyMissionsItemModel>> dailyMissionsItemModelList;
    services::ClientService* clientService_ = nullptr;
    bool created_ = false;
};

}  // namespace menus
