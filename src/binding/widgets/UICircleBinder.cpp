#include "binding/widgets/UICircleBinder.h"

namespace binding {

void UICircleBinder::Start() {
    BindWidget<engine::UICircle>("Require UICircle Component", valuePath, "FillPercent");
}

}  // namespace binding
