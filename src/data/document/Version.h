#pragma once

#include <string_view>
#include <tuple>

#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"

namespace data {

// The save-version document ("Version.json"): the version of the game that wrote the save.
// Its save form is the one member saveVersion (null when absent).
struct Version {
    // The save version of this build; not saved.
    static constexpr std::string_view CurrentVersion = "1.0.1";

    core::OptionalString saveVersion;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("saveVersion", &Version::saveVersion));
    }

    bool operator==(const Version&) const = default;
};

}  // namespace data

CORE_TYPE_NAME(data::Version, "Vorrel.Kestrun.Version");
