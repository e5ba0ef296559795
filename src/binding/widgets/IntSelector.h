/*
 * Turns a bound integer into a shown or hidden state for the targets listed in a set of configs.
 * Start gathers the targets and binds the source path to the IntValue property. SetIntValue then
 * marks the targets of the configs that pass and hands each live target, with its mark, to Show.
 * The derived classes supply Show and the property declaration.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "binding/widgets/Binder.h"
#include "binding/widgets/SelectorTargets.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

namespace binding {

// Shows the targets of every config whose value passes `testFunction` against a bound
// integer and hides the other targets. T is what a config names: scene objects
// (IntSelector) or graphics, shown by their alpha (AlphaIntSelector).
template <class T>
class IntTargetSelector : public Binder {
public:
    using TestFunction = SelectorTestFunction;

    struct Config {
        int32_t value = 0;
        std::vector<engine::Ref<T>> targets;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("value", &Config::value),
                                   engine::Field("targets", &Config::targets));
        }
    };

    std::string path;
    TestFunction testFunction = TestFunction::Never;
    std::vector<Config> configs;

    int32_t IntValue() const { return intValue_; }
    void SetIntValue(int32_t value) {
        intValue_ = value;
        // Until Start has built the state, the value is only stored and no target is touched.
        if (!targets_.Ready())
            return;
        // Mark only sets marks, so those of the previous value must be cleared first.
        targets_.ClearMarks();
        // Passing configs add up: a target shared by two configs is shown when either passes. With
        // Less, configs 3 and 7 and value 5, only config 3 passes (3 < 5).
        for (const Config& config : configs)
            if (SelectorTest(testFunction, config.value, value, this))
                targets_.Mark(config.targets);
        targets_.Apply([this](T& target, bool marked) { Show(target, marked); });
    }

    void Start() override {
        for (const Config& config : configs)
            targets_.Add(config.targets);
        // The state is sized from the targets gathered so far, so this comes after the loop, and
        // before the binding because SetIntValue needs it.
        targets_.MakeState();
        MakeBinding(path, this, "IntValue");
        AddBindingsToContext();
    }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &IntTargetSelector::path),
                               engine::Field("testFunction", &IntTargetSelector::testFunction),
                               engine::Field("configs", &IntTargetSelector::configs));
    }

protected:
    virtual void Show(T& target, bool marked) = 0;

private:
    SelectorTargets<T> targets_;
    int32_t intValue_ = 0;
};

class IntSelector : public IntTargetSelector<engine::GameObject> {
public:
    DECLARE_PROPERTIES(IntSelector) { CORE_PROPERTY(IntValue); }

protected:
    void Show(engine::GameObject& target, bool marked) override;
};

// Marked graphics get alpha 255 (the channel is set to 255, not 1), the others 0.
class AlphaIntSelector : public IntTargetSelector<engine::Graphic> {
public:
    DECLARE_PROPERTIES(AlphaIntSelector) { CORE_PROPERTY(IntValue); }

protected:
    void Show(engine::Graphic& target, bool marked) override;
};

}  // namespace binding

CORE_TYPE_NAME(binding::IntSelector, "Vorrel.DataBinding.IntSelector");
CORE_TYPE_NAME(binding::AlphaIntSelector, "Vorrel.DataBinding.AlphaIntSelector");
