#include "data/message/InventoryMessage.h"

#include "data/net/NetBufferExtension.h"

namespace data {

void InventoryMessage::Serialize(NetBuffer& buffer) {
    SetDirtyFlags(0);
    NetBufferExtension::WriteMessageDictionaryDelta(buffer, *CharacterItems_, _characterItems);
}

void InventoryMessage::Deserialize(NetBuffer& buffer) {
    NetBufferExtension::ReadMessageDictionaryDelta(buffer, *CharacterItems_);
}

}  // namespace data
