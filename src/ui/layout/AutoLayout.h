#pragma once

#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace ui {

// Rebuilds the layout of its own rectangle on its first frame and once more at the end of
// that frame, after the content placed during the frame has settled. Registered as
// "AutoLayout".
class AutoLayout : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine RebuildTwice();
    void Rebuild();
};

}  // namespace ui

CORE_TYPE_NAME(ui::AutoLayout, "AutoLayout");
