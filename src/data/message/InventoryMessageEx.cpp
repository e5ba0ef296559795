#include "data/message/InventoryMessageEx.h"

#include "data/net/NetBufferExtension.h"

namespace data {

void InventoryMessageEx::Serialize(NetBuffer& buffer) {
    SetDirtyFlags(0);
    NetBufferExtension::WriteMessageDictionaryDelta(buffer, *CharacterItems_, _characterItems);
}

void InventoryMessageEx::Deserialize(NetBuffer& buffer) {
    NetBufferExtension::ReadMessageDictionaryDelta(buffer, *CharacterItems_);
}

}  // namespace data
