#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/JsonExtension.h"
#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"

namespace platform {

// One value handed to the analytics service: nothing, a plain number, boolean or character
// (which the service refuses), a declared enumeration value (a counter event), a text (an
// event by name), or a record whose declared fields are the event's parameters
// (AnalyticsEvents.h). It keeps the value, its type and its JSON form (enumerations by
// name), so any back end can send it without knowing the record types.
class AnalyticsEvent {
public:
    enum class Kind { None, Primitive, Enumeration, Text, Record };
    using Parameter = std::pair<std::string, std::string>;

    AnalyticsEvent() = default;
    AnalyticsEvent(std::nullptr_t) {}

    template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, AnalyticsEvent> &&
             !std::same_as<std::remove_cvref_t<T>, std::nullptr_t>) AnalyticsEvent(const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            if constexpr (std::is_pointer_v<V>) {
                if (value == nullptr)
                    return;  // a null text is no event
            }
            Store<std::string>(std::string(std::string_view(value)), Kind::Text);
        } else if constexpr (std::is_arithmetic_v<V>) {
            Store<V>(value, Kind::Primitive);
        } else if constexpr (engine::DeclaredEnum<V>) {
            Store<V>(value, Kind::Enumeration);
        } else {
            static_assert(engine::HasFields<V>,
                          "an analytics event is a text, an enumeration or a declared record");
            Store<V>(value, Kind::Record);
        }
    }

    Kind GetKind() const { return kind; }
    bool HasValue() const { return kind != Kind::None; }
    std::type_index Type() const { return type; }
    // The type's name as the code spells it ("platform::LevelComplete", "int", ...).
    const std::string& TypeName() const { return typeName; }
    // The value as compact JSON ("" for none).
    const std::string& Json() const { return json; }

    // The id a mapping back end sends: the text of a text event, the enumerator's name of a
    // counter event, the record type's own name ("LevelComplete") for a record.
    std::string EventId() const;
    // A record's fields in declared order, each as text (numbers in the invariant form,
    // booleans "True"/"False", enumerations by name); nothing for other kinds.
    std::vector<Parameter> Parameters() const;

    // The value when it is a T, else nullptr.
    template <class T>
    const T* As() const {
        return type == std::type_index(typeid(T)) ? static_cast<const T*>(value.get()) : nullptr;
    }

private:
    template <class V>
    void Store(V stored, Kind storedKind) {
        json = core::JsonExtension::ToJson(stored, core::JsonFormatting::None,
                                           {core::JsonConverter::StringEnum});
        value = std::make_shared<const V>(std::move(stored));
        type = std::type_index(typeid(V));
        typeName = std::string(core::TypeName<V>());
        kind = storedKind;
    }

    Kind kind = Kind::None;
    std::shared_ptr<const void> value;
    std::type_index type = std::type_index(typeid(void));
    std::string typeName;
    std::string json;
};

}  // namespace platform
