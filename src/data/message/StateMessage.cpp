#include "data/message/StateMessage.h"

#include "data/message/StateDictionaries.h"

namespace data {

void StateMessage::Serialize(NetBuffer& buffer) {
    const int32_t mask = DirtyFlags();
    buffer.WriteByte(static_cast<uint8_t>(mask & 0xFF));
    WriteMarkedProperties<StateMessage>(buffer, mask);
    SetDirtyFlags(0);
    WriteStateDictionaryDeltas(buffer, *this, shadows_);
}

void StateMessage::Deserialize(NetBuffer& buffer) {
    ReadMarkedProperties<StateMessage>(buffer, buffer.ReadByte());
    ReadStateDictionaryDeltas(buffer, *this);
}

}  // namespace data
