#pragma once

#include "data/message/MessageObject.h"
#include "data/message/RecordJson.h"
#include "data/net/NetBuffer.h"

namespace data {

// The base of the entry records (one level, mission, ad placement, owned character,
// ranking row...): a message with a one-byte mask on the wire.
//
// Push form: the low 8 bits of the mask as one byte, then each marked property whose bit is
// set, in bit order (int and enumeration as signed 32-bit, bool as 1 bit, text as text,
// date-time packed); the mask is 0 afterwards. A new record's mask of -1 writes the byte
// 255. Save form: a JSON object of the marked properties under their names, in bit order
// (enumerations by name when the writer asks for names).
template <class Self>
class EntryRecord : public MessageObject {
public:
    void Serialize(NetBuffer& buffer) override { WriteByteMaskedProperties<Self>(buffer); }
    void Deserialize(NetBuffer& buffer) override { ReadByteMaskedProperties<Self>(buffer); }

    // The save form's members are the marked properties.
    static constexpr auto DeclaredFields() { return Self::MarkedProperties(); }

protected:
    EntryRecord() = default;
};

}  // namespace data
