#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "binding/INotifyPropertyChanged.h"
#include "binding/PropertyName.h"
#include "core/Event.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Reflected.h"
#include "data/message/IMessage.h"
#include "data/message/MarkableObject.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"

namespace data {

// What a property getter hands out: numbers, booleans and enumerations by value, texts,
// dates and references by const reference.
template <class T>
using ValueOrRef = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

// The base of every message: a change-marked object that travels in push buffers and
// announces its property changes by name to bound widgets. Messages are shared objects:
// keep them in a std::shared_ptr.
//
// A message lists its marked properties once, in bit order, as
//     static constexpr auto MarkedProperties() {
//         return std::make_tuple(engine::Field("LevelID", &LevelState::LevelID_), ...);
//     }
// (the property's name and its field), and declares each with MESSAGE_PROPERTY. The
// generic writer and reader below walk that list, so the wire order, the bit numbers and
// the notified names all come from one place.
//
// Subscribing to PropertyChanged is safe from any thread (copy-on-write list); setters and
// the writer and reader run on the main thread.
class MessageObject : public MarkableObject,
                      public IMessage,
                      public binding::INotifyPropertyChanged,
                      public core::PlainObject {
public:
    MessageObject(const MessageObject&) = delete;
    MessageObject& operator=(const MessageObject&) = delete;

    void AddPropertyChanged(binding::PropertyChangedHandler handler) override {
        propertyChanged_.Add(std::move(handler));
    }
    void RemovePropertyChanged(const binding::PropertyChangedHandler& handler) override {
        propertyChanged_.Remove(handler);
    }

protected:
    MessageObject() = default;

    void NotifyPropertyChanged(binding::PropertyName propertyName) {
        propertyChanged_.Raise(static_cast<core::Reflected*>(this), propertyName);
    }

    // A plain property's setter: the store form (marks the bit when the value differs),
    // then the notification, which is raised on every call, changed or not.
    template <class T>
    void SetMarked(T& slot, std::type_identity_t<T> value, int property,
                   std::string_view propertyName) {
        SetProperty(slot, std::move(value), property);
        NotifyPropertyChanged(propertyName);
    }

    // Nested messages and dictionaries are never absent.
    template <class T>
    static void RequireObject(const std::shared_ptr<T>& value, std::string_view propertyName) {
        if (!value)
            throw std::invalid_argument(std::string(propertyName) + " cannot be null");
    }

    // Writes each marked property whose bit the mask holds, in bit order.
    template <class Self>
    void WriteMarkedProperties(NetBuffer& buffer, int32_t mask) const {
        const Self& self = static_cast<const Self&>(*this);
        int property = 0;
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        if (HasProperty(mask, property))
                            NetBufferExtension::WriteValue(buffer, self.*(field.member));
                        ++property;
                    }(),
                    ...);
            },
            Self::MarkedProperties());
    }

    // The one-byte mask form of the records and the state messages: the low 8 bits of the
    // mask as one byte, then each marked property whose bit is set, in bit order; the mask
    // is 0 afterwards.
    template <class Self>
    void WriteByteMaskedProperties(NetBuffer& buffer) {
        static_assert(std::tuple_size_v<decltype(Self::MarkedProperties())> <= 8,
                      "a one-byte mask holds eight properties");
        const int32_t mask = DirtyFlags();
        buffer.WriteByte(static_cast<uint8_t>(mask & 0xFF));
        WriteMarkedProperties<Self>(buffer, mask);
        SetDirtyFlags(0);
    }

    // Reads the one-byte mask form: the mask byte, then the properties it marks.
    template <class Self>
    void ReadByteMaskedProperties(NetBuffer& buffer) {
        ReadMarkedProperties<Self>(buffer, buffer.ReadByte());
    }

    // Reads each marked property whose bit the mask holds, in bit order, and passes it
    // through the setter's path: marked when it differs, notified always. Bits beyond the
    // last property are ignored.
    template <class Self>
    void ReadMarkedProperties(NetBuffer& buffer, int32_t mask) {
        Self& self = static_cast<Self&>(*this);
        int property = 0;
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        using Member = typename std::remove_cvref_t<decltype(field)>::Member;
                        if (HasProperty(mask, property))
                            SetMarked(self.*(field.member),
                                      NetBufferExtension::ReadValue<Member>(buffer), property,
                                      field.name);
                        ++property;
                    }(),
                    ...);
            },
            Self::MarkedProperties());
    }

private:
    core::Event<core::Reflected*, binding::PropertyName> propertyChanged_;
};

}  // namespace data

// The property macros below hold no access specifier, so whatever follows them keeps the
// access of its section; write them in a public section. Their stored field Name_ is then
// public too: it is the class's own, for its tables of marked properties, and is changed
// only through SetName.

// Inside a message class: the marked property Name of type Type with bit number Bit, read
// by Name(), written by SetName(v) (marks the bit when v differs, notifies "Name" always),
// stored in the field Name_.
#define MESSAGE_PROPERTY(Type, Name, Bit) MESSAGE_PROPERTY_WITH(Type, Name, Bit, )

// The same for a property that implements an interface's accessors.
#define MESSAGE_PROPERTY_OVERRIDE(Type, Name, Bit) MESSAGE_PROPERTY_WITH(Type, Name, Bit, override)

// Both of the above; Specifier follows each accessor's signature.
#define MESSAGE_PROPERTY_WITH(Type, Name, Bit, Specifier)       \
    ::data::ValueOrRef<Type> Name() const Specifier {           \
        return Name##_;                                         \
    }                                                           \
    void Set##Name(Type value) Specifier {                      \
        this->SetMarked(Name##_, std::move(value), Bit, #Name); \
    }                                                           \
    Type Name##_{};

// Inside a message class: a nested message or dictionary of type Type, made by the
// constructor and never absent, read by Name() (a std::shared_ptr<Type>). It carries its
// own mask or travels as a delta, so it has no bit and raises nothing.
#define MESSAGE_READONLY_REFERENCE(Type, Name)  \
    const std::shared_ptr<Type>& Name() const { \
        return Name##_;                         \
    }                                           \
    std::shared_ptr<Type> Name##_ = std::make_shared<Type>();

// The same with a setter SetName(p) that stores the reference only (null throws
// std::invalid_argument).
#define MESSAGE_REFERENCE(Type, Name)             \
    MESSAGE_READONLY_REFERENCE(Type, Name)        \
    void Set##Name(std::shared_ptr<Type> value) { \
        RequireObject(value, #Name);              \
        Name##_ = std::move(value);               \
    }
