#include "binding/widgets/FillAmountBinder.h"

namespace binding {

void FillAmountBinder::Start() {
    BindWidget<engine::Image>("Require Image Component", path, "fillAmount");
}

}  // namespace binding
