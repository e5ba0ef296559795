#pragma once

#include "engine/object/Component.h"

namespace ui {

// In the menu scene: on its first frame, restores the saved screen stack (and reopens its
// box) unless the forced tutorial runs. The saved navigation is used once.
class ScreenManagerInitState : public engine::Component {
public:
    void Update() override;

    bool IsInit() const { return isInit_; }

private:
    bool isInit_ = false;
};

}  // namespace ui
