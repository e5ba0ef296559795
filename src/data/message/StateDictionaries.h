#pragma once

#include "data/message/AdvertisementItemState.h"
#include "data/message/BattleGachaBoxItem.h"
#include "data/message/FreeGlodRewardItem.h"
#include "data/message/GachaWeightItem.h"
#include "data/message/LevelChapterState.h"
#include "data/message/LevelMissionMessage.h"
#include "data/message/LevelState.h"
#include "data/message/MissionMessage.h"
#include "data/message/RankItemData.h"
#include "data/message/RecordDictionaries.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"

namespace data {

// What the last push of a state message carried, one dictionary per dictionary of the
// message: the deltas of the next push are computed against it.
struct StateShadows {
    RecordsByInt<LevelChapterState> levelChapterStates;
    RecordsByInt<LevelState> levelStates;
    RecordsByInt<MissionMessage> avatarMissions;
    RecordsByText<AdvertisementItemState> adItemStates;
    RecordsByInt<MissionMessage> dailyMissions;
    RecordsByInt<LevelMissionMessage> achievementMissions;
    RecordsByInt<MissionMessage> playerLevelMissions;
    RecordsByText<GachaWeightItem> gachaWeightItems;
    RecordsByInt<BattleGachaBoxItem> battleGachaBoxItems;
    RecordsByText<FreeGlodRewardItem> freeGlodRewardItems;
    RecordsByInt<RankItemData> rankDataItems;
};

// The eleven dictionaries of a state message (the server's or the client's) in push order,
// each with the member of StateShadows that shadows it. The one place the order is written.
template <class Message, class Visit>
void ForEachStateDictionary(Message& message, Visit&& visit) {
    visit(*message.LevelChapterStates(), &StateShadows::levelChapterStates);
    visit(*message.LevelStates(), &StateShadows::levelStates);
    visit(*message.AvatarMissions(), &StateShadows::avatarMissions);
    visit(*message.AdItemStates(), &StateShadows::adItemStates);
    visit(*message.DailyMissions(), &StateShadows::dailyMissions);
    visit(*message.AchievementMissions(), &StateShadows::achievementMissions);
    visit(*message.PlayerLevelMissions(), &StateShadows::playerLevelMissions);
    visit(*message.GachaWeightItems(), &StateShadows::gachaWeightItems);
    visit(*message.BattleGachaBoxItems(), &StateShadows::battleGachaBoxItems);
    visit(*message.FreeGlodRewardItems(), &StateShadows::freeGlodRewardItems);
    visit(*message.RankDataItems(), &StateShadows::rankDataItems);
}

// Writes the eleven dictionary deltas against the shadows, which then match the message.
template <class Message>
void WriteStateDictionaryDeltas(NetBuffer& buffer, Message& message, StateShadows& shadows) {
    ForEachStateDictionary(message, [&](auto& dictionary, auto shadow) {
        NetBufferExtension::WriteMessageDictionaryDelta(buffer, dictionary, shadows.*shadow);
    });
}

// Applies the eleven dictionary deltas of a push to the message's dictionaries.
template <class Message>
void ReadStateDictionaryDeltas(NetBuffer& buffer, Message& message) {
    ForEachStateDictionary(message, [&](auto& dictionary, auto) {
        NetBufferExtension::ReadMessageDictionaryDelta(buffer, dictionary);
    });
}

}  // namespace data
