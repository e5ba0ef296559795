/*
 * Turns one bound value into visible and hidden scene objects, either by comparing a text with
 * configs or by switching between two lists. Each selector binds its path to a property of its own
 * in Start. The setter does the work through a SelectorTargets, which numbers the distinct objects
 * and holds a mark for each. A value set before Start is only stored.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "binding/widgets/Binder.h"
#include "binding/widgets/SelectorTargets.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// Shows the targets of the first config whose value equals a bound text (exactly) and
// hides every other target.
class StringSelector : public Binder {
public:
    DECLARE_PROPERTIES(StringSelector) { CORE_PROPERTY(StringValue); }

    struct Config {
        std::string value;
        std::vector<engine::Ref<engine::GameObject>> targets;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("value", &Config::value),
                                   engine::Field("targets", &Config::targets));
        }
    };

    std::string path;
    // Order matters: when two configs have the same value, only the first one's targets are
    // marked.
    std::vector<Config> configs;

    const std::string& StringValue() const { return stringValue_; }
    void SetStringValue(std::string value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &StringSelector::path),
                               engine::Field("configs", &StringSelector::configs));
    }

private:
    // Filled by Start. The configs must not gain new targets afterwards, as Mark expects to find
    // each of them here.
    SelectorTargets<engine::GameObject> targets_;
    // StringValue returns a reference to this, so the next set changes what a holder of that
    // reference sees.
    std::string stringValue_;
};

// Shows `targets` and hides `inverseTargets` when a bound flag (XOR `inverse`) is true,
// and the other way round when it is false.
class BoolSelector : public Binder {
public:
    DECLARE_PROPERTIES(BoolSelector) { CORE_PROPERTY(IsEnabled); }

    std::string path;
    bool inverse = false;
    std::vector<engine::Ref<engine::GameObject>> targets;
    // An object listed both here and in `targets` is stored once and stays shown for either value.
    std::vector<engine::Ref<engine::GameObject>> inverseTargets;

    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &BoolSelector::path),
                               engine::Field("inverse", &BoolSelector::inverse),
                               engine::Field("targets", &BoolSelector::targets),
                               engine::Field("inverseTargets", &BoolSelector::inverseTargets));
    }

private:
    SelectorTargets<engine::GameObject> targets_;
    // The flag as it was set, before `inverse` is applied.
    bool isEnabled_ = false;
};

}  // namespace binding

CORE_TYPE_NAME(binding::StringSelector, "Vorrel.DataBinding.StringSelector");
CORE_TYPE_NAME(binding::BoolSelector, "Vorrel.DataBinding.BoolSelector");
