#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "binding/INotifyPropertyChanged.h"
#include "core/DateTime.h"
#include "core/OptionalString.h"
#include "core/reflection/ClassInfo.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/ValueTraits.h"
#include "data/net/BufferBytes.h"
#include "data/net/NetBuffer.h"

namespace messagetest {

using Bytes = std::vector<uint8_t>;

// Expected push bytes laid out by hand, independently of NetBuffer: values are appended
// lowest bit first, integers low byte first, texts as a one-byte count (below 128) and the
// bytes.
class ExpectedBits {
public:
    ExpectedBits& Bits(uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (bitCount_ % 8 == 0)
                bytes_.push_back(0);
            if ((value >> i) & 1u)
                bytes_.back() |= static_cast<uint8_t>(1u << (bitCount_ % 8));
            ++bitCount_;
        }
        return *this;
    }
    ExpectedBits& Byte(uint8_t value) { return Bits(value, 8); }
    ExpectedBits& Bool(bool value) { return Bits(value ? 1 : 0, 1); }
    ExpectedBits& UInt16(uint16_t value) { return Bits(value, 16); }
    ExpectedBits& Int32(int32_t value) { return Bits(static_cast<uint32_t>(value), 32); }
    ExpectedBits& Int64(int64_t value) { return Bits(static_cast<uint64_t>(value), 64); }
    ExpectedBits& Text(std::string_view text) {
        Byte(static_cast<uint8_t>(text.size()));
        for (char c : text)
            Byte(static_cast<uint8_t>(c));
        return *this;
    }
    // An unspecified date-time is its ticks; a UTC one has bit 62 set.
    ExpectedBits& UtcDate(const core::DateTime& value) {
        return Int64(static_cast<int64_t>(static_cast<uint64_t>(value.Ticks()) | (1ull << 62)));
    }
    // A dictionary delta with nothing in it: three zero counts.
    ExpectedBits& EmptyDelta() { return UInt16(0).UInt16(0).UInt16(0); }

    const Bytes& Data() const { return bytes_; }
    std::size_t BitCount() const { return bitCount_; }

private:
    Bytes bytes_;
    std::size_t bitCount_ = 0;
};

using data::testing::Written;

// Checks a buffer against the expected layout, bit count included.
inline void ExpectBits(const data::NetBuffer& buffer, const ExpectedBits& expected) {
    EXPECT_EQ(Written(buffer), expected.Data());
    EXPECT_EQ(buffer.LengthBits(), expected.BitCount());
}

// The names a message notified, in order.
class NotifiedNames {
public:
    explicit NotifiedNames(binding::INotifyPropertyChanged& source) {
        source.AddPropertyChanged(
            binding::PropertyChangedHandler([this](core::Reflected*, binding::PropertyName name) {
                names.emplace_back(name.Text());
            }));
    }
    std::vector<std::string> names;
};

// A value of the type that differs from the type's zero value.
template <class T>
T NonDefault(int seed = 1) {
    if constexpr (std::is_same_v<T, bool>) {
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(1 + seed % 2);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(7 + seed);
    } else if constexpr (std::is_same_v<T, core::OptionalString>) {
        return core::OptionalString("v" + std::to_string(seed));
    } else if constexpr (std::is_same_v<T, core::DateTime>) {
        return core::DateTime(2024, 3, 1 + seed % 27, 12, 30, 0, core::DateTimeKind::Utc);
    } else {
        static_assert(sizeof(T) == 0, "no sample value for this type");
    }
}

// For each marked property i of the message, in bit order: setting it by name through the
// class's declared property (as a binding does) marks exactly bit i and notifies the
// property's name; setting the same value again notifies again and marks nothing new.
template <class Message>
void ExpectEachPropertyMarksItsBitAndName() {
    int bit = 0;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    using Member = typename std::remove_cvref_t<decltype(field)>::Member;
                    SCOPED_TRACE(std::string(field.name));
                    auto message = std::make_shared<Message>();
                    message->SetDirtyFlags(0);
                    NotifiedNames notified(*message);
                    const core::PropertyInfo* property =
                        message->ReflectedClass()->FindProperty(field.name);
                    ASSERT_NE(property, nullptr);
                    ASSERT_TRUE(property->CanWrite());
                    const core::Value value = core::ToValue(NonDefault<Member>(bit));
                    property->SetValue(core::ObjectHandle(message), value);
                    EXPECT_EQ(message->DirtyFlags(), 1 << bit);
                    EXPECT_TRUE((*message).*(field.member) == NonDefault<Member>(bit));
                    message->SetDirtyFlags(0);
                    property->SetValue(core::ObjectHandle(message), value);
                    EXPECT_EQ(message->DirtyFlags(), 0) << "an equal value marks nothing";
                    EXPECT_EQ(notified.names, (std::vector<std::string>{std::string(field.name),
                                                                        std::string(field.name)}));
                    ++bit;
                }(),
                ...);
        },
        Message::MarkedProperties());
}

}  // namespace messagetest
