// Lookups over the characters: the owned ones, the table, and a suggestion of the next one
// to go for.
#include "data/config/GameDataSet.h"
#include "data/message/InventoryMessageEx.h"
#include "services/server/LocalServerService.h"

namespace services {

void LocalServerService::RandomSelectTargetItemData(
    std::shared_ptr<const data::IItemData>& itemData) const {
    itemData.reset();
    if (!gameData_ || !inventory_)
        return;
    // The first character in table order the player lacks, else the last character.
    for (const auto& [id, row] : gameData_->characterItemDataDictionary) {
        if (!row)
            continue;
        itemData = row;
        if (!inventory_->GetCharacterItem(id))
            return;
    }
}

const data::RecordsByText<data::CharacterItem>* LocalServerService::GetAvatarDic(
    data::ItemType itemType) const {
    if (itemType != data::ItemType::Character || !inventory_ || !inventory_->Message())
        return nullptr;
    return inventory_->Message()->CharacterItems().get();
}

const data::RecordMap<std::string, data::CharacterItemData>* LocalServerService::GetAvatarDataDic(
    data::ItemType itemType) const {
    if (itemType != data::ItemType::Character || !gameData_)
        return nullptr;
    return &gameData_->characterItemDataDictionary;
}

}  // namespace services
