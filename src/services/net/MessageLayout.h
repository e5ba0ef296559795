#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/DateTime.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"

namespace services::net {

namespace detail {
template <class T>
inline constexpr bool IsSharedRecord = false;
template <class T>
inline constexpr bool IsSharedRecord<std::shared_ptr<T>> = true;
}  // namespace detail

// How one argument travels: enumerations and `int` as 32-bit integers, `uint` as 32-bit
// unsigned, `long` as 64-bit, booleans as one bit, texts with their byte count, dates as
// one 64-bit integer (kind and ticks), and records (shared pointers) as a BSON document
// behind a 16-bit length (nullptr: length 0). A document push (a NetBuffer) is the rest of
// the message.
template <class T>
struct WireFormat {
    static void Write(data::NetBuffer& buffer, const T& value) {
        if constexpr (std::is_same_v<T, std::shared_ptr<data::NetBuffer>>) {
            if (value)
                AppendBits(buffer, *value);
        } else if constexpr (detail::IsSharedRecord<T>) {
            data::NetBufferExtension::WriteObject(buffer, value);
        } else {
            data::NetBufferExtension::WriteValue(buffer, value);
        }
    }
    static T Read(data::NetBuffer& buffer) {
        if constexpr (std::is_same_v<T, std::shared_ptr<data::NetBuffer>>) {
            // The push reads on from here; the message itself is used up.
            auto rest = std::make_shared<data::NetBuffer>(buffer);
            buffer.SetPosition(buffer.LengthBits());
            return rest;
        } else if constexpr (detail::IsSharedRecord<T>) {
            using Record = std::remove_const_t<typename T::element_type>;
            std::optional<Record> record = data::NetBufferExtension::ReadObject<Record>(buffer);
            return record ? std::make_shared<Record>(std::move(*record)) : nullptr;
        } else {
            return data::NetBufferExtension::ReadValue<T>(buffer);
        }
    }

private:
    static void AppendBits(data::NetBuffer& to, const data::NetBuffer& from) {
        data::NetBuffer reader = from;
        reader.SetPosition(0);
        while (reader.BitsRemaining() >= 64)
            to.WriteBits(reader.ReadBits(64), 64);
        const int rest = static_cast<int>(reader.BitsRemaining());
        to.WriteBits(reader.ReadBits(rest), rest);
    }
};

// The layout of one message: its 16-bit id, then its arguments in order. The one
// description both ends use: the client writes requests and reads replies with it, the
// server reads requests and writes replies.
template <auto Id, class... Args>
struct MessageLayout {
    static constexpr uint16_t id = static_cast<uint16_t>(Id);
    static_assert(static_cast<int64_t>(Id) >= 0 && static_cast<int64_t>(Id) <= 0xFFFF,
                  "message ids are 16-bit");
    using Arguments = std::tuple<Args...>;

    // The id and the arguments.
    static void Write(data::NetBuffer& buffer, const Args&... args) {
        buffer.WriteUInt16(id);
        (WireFormat<Args>::Write(buffer, args), ...);
    }
    // The arguments, read after the id (the reader has taken it already).
    static Arguments Read(data::NetBuffer& buffer) {
        // Braced initialisation reads the arguments left to right.
        return Arguments{WireFormat<Args>::Read(buffer)...};
    }
};

// The layout whose arguments are those of an event type Event<A...> (references and
// constness dropped).
template <auto Id, class Event>
struct EventLayoutOf;
template <auto Id, template <class...> class Event, class... A>
struct EventLayoutOf<Id, Event<A...>> {
    using type = MessageLayout<Id, std::decay_t<A>...>;
};
template <auto Id, class Event>
using EventLayout = typename EventLayoutOf<Id, Event>::type;

}  // namespace services::net
