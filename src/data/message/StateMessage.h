#pragma once

#include <cstdint>
#include <tuple>

#include "core/TypeName.h"
#include "data/message/AdvertisementItemState.h"
#include "data/message/BattleGachaBoxItem.h"
#include "data/message/FreeGlodRewardItem.h"
#include "data/message/GachaWeightItem.h"
#include "data/message/LevelChapterState.h"
#include "data/message/LevelMissionMessage.h"
#include "data/message/LevelState.h"
#include "data/message/MessageObject.h"
#include "data/message/MissionMessage.h"
#include "data/message/RankItemData.h"
#include "data/message/RecordDictionaries.h"
#include "data/message/StateDictionaries.h"
#include "data/net/NetBuffer.h"
#include "engine/fields/Fields.h"

namespace data {

// The client's copy of the game state, held by the game-state mirror: the two values and
// the eleven dictionaries, observable so that bound lists follow each push. Reading a push
// removes, adds and updates entries in place (removals and additions are announced by the
// dictionary, field changes by the records).
//
// Same push form as StateMessageEx; Serialize writes it against this message's own shadows.
class StateMessage final : public MessageObject {
public:
    DECLARE_PROPERTIES(StateMessage, core::PlainObject) {
        CORE_PROPERTY(UnlockedLevelChapters);
        CORE_PROPERTY(ChallengeLevelChapters);
        CORE_READONLY_PROPERTY(LevelChapterStates);
        CORE_READONLY_PROPERTY(LevelStates);
        CORE_READONLY_PROPERTY(AvatarMissions);
        CORE_READONLY_PROPERTY(AdItemStates);
        CORE_READONLY_PROPERTY(DailyMissions);
        CORE_READONLY_PROPERTY(AchievementMissions);
        CORE_READONLY_PROPERTY(PlayerLevelMissions);
        CORE_READONLY_PROPERTY(GachaWeightItems);
        CORE_PROPERTY(BattleGachaBoxItems);
        CORE_PROPERTY(FreeGlodRewardItems);
        CORE_PROPERTY(RankDataItems);
    }

public:
    StateMessage() = default;

    static constexpr auto MarkedProperties() {
        using T = StateMessage;
        return std::make_tuple(
            engine::Field("UnlockedLevelChapters", &T::UnlockedLevelChapters_),
            engine::Field("ChallengeLevelChapters", &T::ChallengeLevelChapters_));
    }

    // The number of story levels finished.
    MESSAGE_PROPERTY(int32_t, UnlockedLevelChapters, 0)
    MESSAGE_PROPERTY(int32_t, ChallengeLevelChapters, 1)
    MESSAGE_READONLY_REFERENCE(ObservableRecordsByInt<LevelChapterState>, LevelChapterStates)
    MESSAGE_READONLY_REFERENCE(ObservableRecordsByInt<LevelState>, LevelStates)
    MESSAGE_READONLY_REFERENCE(ObservableRecordsByInt<MissionMessage>, AvatarMissions)
    MESSAGE_READONLY_REFERENCE(ObservableRecordsByText<AdvertisementItemState>, AdItemStates)
    MESSAGE_READONLY_REFERENCE(ObservableRecordsByInt<MissionMessage>, DailyMissions)
    MESSAGE_READONLY_REFERENCE(ObservableRecordsByInt<LevelMissionMessage>, AchievementMissions)
    MESSAGE_READONLY_REFERENCE(ObservableRecordsByInt<MissionMessage>, PlayerLevelMissions)
    MESSAGE_READONLY_REFERENCE(ObservableRecordsByText<GachaWeightItem>, GachaWeightItems)
    MESSAGE_REFERENCE(ObservableRecordsByInt<BattleGachaBoxItem>, BattleGachaBoxItems)
    MESSAGE_REFERENCE(ObservableRecordsByText<FreeGlodRewardItem>, FreeGlodRewardItems)
    MESSAGE_REFERENCE(ObservableRecordsByInt<RankItemData>, RankDataItems)

    // Writes against this message's own shadows (the server's direction).
    void Serialize(NetBuffer& buffer) override;
    void Deserialize(NetBuffer& buffer) override;

private:
    StateShadows shadows_;
};

}  // namespace data

CORE_TYPE_NAME(data::StateMessage, "Vorrel.Kestrun.StateMessage");
