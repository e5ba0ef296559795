#pragma once

#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Called by the toggles.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("allowSwitchOff", &ToggleGroup::allowSwitchOff));
    }

    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
