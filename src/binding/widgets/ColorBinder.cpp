#include "binding/widgets/ColorBinder.h"

namespace binding {

void ColorBinder::Start() {
    BindWidget<engine::Graphic>("Require UI.Graphic Component", path, "color");
}

}  // namespace binding
