#include "data/message/StateMessageEx.h"

#include "data/net/NetBufferExtension.h"

namespace data {

void StateMessageEx::Serialize(NetBuffer& buffer) {
    using X = NetBufferExtension;
    const int32_t mask = DirtyFlags();
    buffer.WriteByte(static_cast<uint8_t>(mask & 0xFF));
    WriteMarkedProperties<StateMessageEx>(buffer, mask);
    SetDirtyFlags(0);
    X::WriteMessageDictionaryDelta(buffer, *LevelChapterStates_, _levelChapterStates);
    X::WriteMessageDictionaryDelta(buffer, *LevelStates_, _levelStates);
    X::WriteMessageDictionaryDelta(buffer, *AvatarMissions_, _avatarMissions);
    X::WriteMessageDictionaryDelta(buffer, *AdItemStates_, _adItemStates);
    X::WriteMessageDictionaryDelta(buffer, *DailyMissions_, _dailyMissions);
    X::WriteMessageDictionaryDelta(buffer, *AchievementMissions_, _achievementMissions);
    X::WriteMessageDictionaryDelta(buffer, *PlayerLevelMissions_, _playerLevelMissions);
    X::WriteMessageDictionaryDelta(buffer, *GachaWeightItems_, _gachaWeightItems);
    X::WriteMessageDictionaryDelta(buffer, *BattleGachaBoxItems_, _battleGachaBoxItems);
    X::WriteMessageDictionaryDelta(buffer, *FreeGlodRewardItems_, _freeGlodRewardItems);
    X::WriteMessageDictionaryDelta(buffer, *RankDataItems_, _rankDataItems);
}

void StateMessageEx::Deserialize(NetBuffer& buffer) {
    using X = NetBufferExtension;
    ReadMarkedProperties<StateMessageEx>(buffer, buffer.ReadByte());
    X::ReadMessageDictionaryDelta(buffer, *LevelChapterStates_);
    X::ReadMessageDictionaryDelta(buffer, *LevelStates_);
    X::ReadMessageDictionaryDelta(buffer, *AvatarMissions_);
    X::ReadMessageDictionaryDelta(buffer, *AdItemStates_);
    X::ReadMessageDictionaryDelta(buffer, *DailyMissions_);
    X::ReadMessageDictionaryDelta(buffer, *AchievementMissions_);
    X::ReadMessageDictionaryDelta(buffer, *PlayerLevelMissions_);
    X::ReadMessageDictionaryDelta(buffer, *GachaWeightItems_);
    X::ReadMessageDictionaryDelta(buffer, *BattleGachaBoxItems_);
    X::ReadMessageDictionaryDelta(buffer, *FreeGlodRewardItems_);
    X::ReadMessageDictionaryDelta(buffer, *RankDataItems_);
}

}  // namespace data
