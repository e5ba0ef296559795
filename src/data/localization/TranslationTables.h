#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"

namespace data {

// "Client/Languages_Key": every text key with its numeric id.
struct TranslationKey {
    int32_t id = 0;
    std::string key;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("id", &TranslationKey::id),
                               engine::Field("key", &TranslationKey::key));
    }
};

struct TranslationKeyContainer {
    std::optional<std::vector<TranslationKey>> Keys;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("Keys", &TranslationKeyContainer::Keys));
    }
};

// "Client/Languages_{0}" ({0} = CHS, ENU): the texts of one language by id.
struct TranslationValue {
    int32_t id = 0;
    std::string value;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("id", &TranslationValue::id),
                               engine::Field("value", &TranslationValue::value));
    }
};

struct TranslationValueContainer {
    std::optional<std::vector<TranslationValue>> Values;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("Values", &TranslationValueContainer::Values));
    }
};

}  // namespace data

CORE_TYPE_NAME(data::TranslationKeyContainer, "Vorrel.Kestrun.TranslationKeyContainer");
CORE_TYPE_NAME(data::TranslationValueContainer, "Vorrel.Kestrun.TranslationValueContainer");
