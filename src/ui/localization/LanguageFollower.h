#pragma once

#include "core/Delegate.h"
#include "data/localization/Localization.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ui {

// What the localized widgets share: on the first frame the widget of type W is taken from
// the component's own object, the refresh step listens to Localization.LanguageChanged
// (until the component is destroyed) and runs once.
template <class W>
class LanguageFollower : public engine::Component {
public:
    void Start() override {
        target = GetComponent<W>();
        OnFirstFrame();
        Own(data::Localization::Instance().LanguageChanged().Subscribe(
            core::Delegate<void()>(this, &LanguageFollower::OnLanguageChanged)));
        Refresh();
    }

    // Puts the current language's content on the widget.
    virtual void Refresh() = 0;

protected:
    virtual void OnFirstFrame() {}
    void OnLanguageChanged() { Refresh(); }

    engine::Ref<W> target;
};

}  // namespace ui
