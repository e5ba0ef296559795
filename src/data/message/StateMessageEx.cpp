#include "data/message/StateMessageEx.h"

#include "data/message/StateDictionaries.h"

namespace data {

void StateMessageEx::Serialize(NetBuffer& buffer) {
    WriteByteMaskedProperties<StateMessageEx>(buffer);
    WriteStateDictionaryDeltas(buffer, *this, shadows_);
}

void StateMessageEx::Deserialize(NetBuffer& buffer) {
    ReadByteMaskedProperties<StateMessageEx>(buffer);
    ReadStateDictionaryDeltas(buffer, *this);
}

}  // namespace data
