#include "data/message/PlayerMessage.h"

namespace data {

void PlayerMessage::Serialize(NetBuffer& buffer) {
    const int32_t mask = DirtyFlags();
    buffer.WriteInt32(mask);
    WriteMarkedProperties<PlayerMessage>(buffer, mask);
    SetDirtyFlags(0);
    NetBufferExtension::WriteMessage(buffer, *LocalPlayerRank_);
    NetBufferExtension::WriteMessage(buffer, *PaymentState_);
}

void PlayerMessage::Deserialize(NetBuffer& buffer) {
    ReadMarkedProperties<PlayerMessage>(buffer, buffer.ReadInt32());
    NetBufferExtension::ReadMessage(buffer, *LocalPlayerRank_);
    NetBufferExtension::ReadMessage(buffer, *PaymentState_);
}

}  // namespace data
