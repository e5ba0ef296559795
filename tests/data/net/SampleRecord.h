#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/OptionalString.h"
#include "data/message/IMessage.h"
#include "data/message/MarkableObject.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"

namespace data::testing {

// A small entry record in the shape of the game's records: a 1-byte mask on the wire, then
// the marked properties in bit order. Bits: 0 Id (int), 1 Name (text), 2 IsNew (bool).
// Its setters count their calls, standing in for the change notification of real records.
class SampleRecord final : public MarkableObject, public IMessage {
public:
    static constexpr int IdBit = 0;
    static constexpr int NameBit = 1;
    static constexpr int IsNewBit = 2;

    SampleRecord() = default;

    int32_t Id() const { return id_; }
    const core::OptionalString& Name() const { return name_; }
    bool IsNew() const { return isNew_; }

    void SetId(int32_t value) {
        SetProperty(id_, value, IdBit);
        ++setterCalls;
    }
    void SetName(core::OptionalString value) {
        SetProperty(name_, std::move(value), NameBit);
        ++setterCalls;
    }
    void SetIsNew(bool value) {
        SetProperty(isNew_, value, IsNewBit);
        ++setterCalls;
    }

    void Serialize(NetBuffer& buffer) override {
        const int32_t mask = DirtyFlags();
        buffer.WriteByte(static_cast<uint8_t>(mask & 0xFF));
        if (HasProperty(mask, IdBit))
            buffer.WriteInt32(id_);
        if (HasProperty(mask, NameBit))
            NetBufferExtension::WriteValue(buffer, name_);
        if (HasProperty(mask, IsNewBit))
            buffer.WriteBoolean(isNew_);
        SetDirtyFlags(0);
    }

    void Deserialize(NetBuffer& buffer) override {
        const int32_t mask = buffer.ReadByte();
        if (HasProperty(mask, IdBit))
            SetId(buffer.ReadInt32());
        if (HasProperty(mask, NameBit))
            SetName(buffer.ReadString());
        if (HasProperty(mask, IsNewBit))
            SetIsNew(buffer.ReadBoolean());
    }

    int setterCalls = 0;

private:
    int32_t id_ = 0;
    core::OptionalString name_;
    bool isNew_ = false;
};

// A new record (every bit set) with these values.
inline std::shared_ptr<SampleRecord> MakeRecord(int32_t id, core::OptionalString name = {},
                                                bool isNew = false) {
    auto record = std::make_shared<SampleRecord>();
    record->SetId(id);
    record->SetName(std::move(name));
    record->SetIsNew(isNew);
    return record;
}

}  // namespace data::testing
