#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/OptionalString.h"
#include "data/localization/Language.h"
#include "engine/fields/Fields.h"

namespace data {

// A row holding one text in every language, for tables that carry their own texts.
struct Translation {
    int32_t id = 0;
    std::string key;
    std::string chs;
    std::string enu;
    std::string cht;
    std::string jpn;
    std::string fra;
    std::string deu;
    std::string spa;
    std::string por;

    // The text of the language; none for a value that names no language.
    core::OptionalString operator[](Language language) const {
        switch (language) {
            case Language::CHS:
                return chs;
            case Language::CHT:
                return cht;
            case Language::JPN:
                return jpn;
            case Language::ENU:
                return enu;
            case Language::FRA:
                return fra;
            case Language::DEU:
                return deu;
            case Language::SPA:
                return spa;
            case Language::POR:
                return por;
        }
        return std::nullopt;
    }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("id", &Translation::id), engine::Field("key", &Translation::key),
            engine::Field("chs", &Translation::chs), engine::Field("enu", &Translation::enu),
            engine::Field("cht", &Translation::cht), engine::Field("jpn", &Translation::jpn),
            engine::Field("fra", &Translation::fra), engine::Field("deu", &Translation::deu),
            engine::Field("spa", &Translation::spa), engine::Field("por", &Translation::por));
    }
};

}  // namespace data
