#pragma once

#include <tuple>

#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off widget: a click flips it, onValueChanged reports every change. Its `graphic`
// (the check mark) is shown while on. In a group, turning one toggle on turns the others
// off, and the last one on cannot be turned off unless the group allows it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(
            Selectable::DeclaredFields(),
            std::make_tuple(Field("isOn", &Toggle::isOn_), Field("graphic", &Toggle::graphic_),
                            Field("group", &Toggle::group_),
                            Field("onValueChanged", &Toggle::onValueChanged)));
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool notify);
    void ShowCheck();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
