#include "data/message/StateMessage.h"

#include "data/message/StateDictionaries.h"

namespace data {

void StateMessage::Serialize(NetBuffer& buffer) {
    WriteByteMaskedProperties<StateMessage>(buffer);
    WriteStateDictionaryDeltas(buffer, *this, shadows_);
}

void StateMessage::Deserialize(NetBuffer& buffer) {
    ReadByteMaskedProperties<StateMessage>(buffer);
    ReadStateDictionaryDeltas(buffer, *this);
}

}  // namespace data
