#include "data/message/StateMessageEx.h"

#include "data/message/StateDictionaries.h"

namespace data {

void StateMessageEx::Serialize(NetBuffer& buffer) {
    const int32_t mask = DirtyFlags();
    buffer.WriteByte(static_cast<uint8_t>(mask & 0xFF));
    WriteMarkedProperties<StateMessageEx>(buffer, mask);
    SetDirtyFlags(0);
    WriteStateDictionaryDeltas(buffer, *this, shadows_);
}

void StateMessageEx::Deserialize(NetBuffer& buffer) {
    ReadMarkedProperties<StateMessageEx>(buffer, buffer.ReadByte());
    ReadStateDictionaryDeltas(buffer, *this);
}

}  // namespace data
