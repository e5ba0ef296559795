#pragma once

namespace data {

class NetBuffer;

// A record that travels in a push buffer.
class IMessage {
public:
    virtual ~IMessage() = default;

    // Reads the message's fields from the buffer, through the property setters.
    virtual void Deserialize(NetBuffer& buffer) = 0;
    // Writes the change mask and the changed fields into the buffer, then clears the mask.
    virtual void Serialize(NetBuffer& buffer) = 0;
};

}  // namespace data
