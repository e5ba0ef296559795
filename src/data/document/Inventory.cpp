#include "data/document/Inventory.h"

#include <utility>
#include <vector>

#include "core/TarnelLogger.h"
#include "data/document/DocumentJson.h"

namespace data {

namespace {

const core::TarnelLogger& Logger() {
    static const core::TarnelLogger logger = core::TarnelLogger::For<Inventory>();
    return logger;
}

const std::vector<DocumentMember<Inventory>>& SaveMembers() {
    static const std::vector<DocumentMember<Inventory>> members = {
        Member("CharacterItems", &Inventory::CharacterItems, &Inventory::SetCharacterItems),
    };
    return members;
}

}  // namespace

Inventory::Inventory() : message_(std::make_shared<InventoryMessageEx>()) {}

Inventory::Inventory(Inventory&& other)
    : MarkableObject(other),
      message_(std::exchange(other.message_, std::make_shared<InventoryMessageEx>())) {}

Inventory& Inventory::operator=(Inventory&& other) {
    if (this != &other) {
        MarkableObject::operator=(other);
        message_ = std::exchange(other.message_, std::make_shared<InventoryMessageEx>());
    }
    return *this;
}

void Inventory::AddCharacter(const IItemData& itemData) {
    const std::string& itemID = itemData.ItemID();
    RecordsByText<CharacterItem>& items = *CharacterItems();
    if (items.ContainsKey(itemID)) {
        Logger().Error("Add duplicated character {0}", itemID);
        return;
    }
    auto item = std::make_shared<CharacterItem>();
    item->SetItemID(itemID);
    item->SetIsNewFlag(true);
    items.Add(itemID, std::move(item));
}

std::shared_ptr<CharacterItem> Inventory::GetCharacterItem(const std::string& itemID) const {
    return FindRecord(*CharacterItems(), itemID);
}

std::shared_ptr<NetBuffer> Inventory::GetMessageBuffer() {
    auto buffer = std::make_shared<NetBuffer>();
    message_->Serialize(*buffer);
    return buffer;
}

}  // namespace data

namespace core {

JsonNode JsonAdapter<data::Inventory>::Write(const data::Inventory& inventory,
                                             const JsonWriteSettings& settings) {
    return data::WriteDocument(inventory, data::SaveMembers(), settings);
}

void JsonAdapter<data::Inventory>::Read(data::Inventory& inventory, const JsonNode& node,
                                        JsonReadContext& context) {
    data::ReadDocument(inventory, node, context, data::SaveMembers());
}

}  // namespace core
