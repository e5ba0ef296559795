#pragma once

#include "core/TypeName.h"
#include "data/message/CharacterItem.h"
#include "data/message/MessageObject.h"
#include "data/message/RecordDictionaries.h"
#include "data/net/NetBuffer.h"

namespace data {

// The client's copy of the inventory, held by the bag mirror: the owned characters by item
// id in an observable dictionary. Same push form as InventoryMessageEx; Serialize writes it
// against this message's own shadow.
class InventoryMessage final : public MessageObject {
public:
    DECLARE_PROPERTIES(InventoryMessage, core::PlainObject) {
        CORE_READONLY_PROPERTY(CharacterItems);
    }

public:
    InventoryMessage() = default;

    MESSAGE_READONLY_REFERENCE(ObservableRecordsByText<CharacterItem>, CharacterItems)

    // Writes against this message's own shadow (the server's direction).
    void Serialize(NetBuffer& buffer) override;
    void Deserialize(NetBuffer& buffer) override;

private:
    RecordsByText<CharacterItem> _characterItems;
};

}  // namespace data

CORE_TYPE_NAME(data::InventoryMessage, "Vorrel.Kestrun.InventoryMessage");
