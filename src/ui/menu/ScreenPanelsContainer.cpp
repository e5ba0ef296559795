/*
 * Holds one empty argument set, built on the first call and shared afterwards.
 */
#include "ui/menu/ScreenPanelsContainer.h"

namespace ui {

const MessageBoxArgsPtr& ScreenPanelsContainer::DummyMsgBoxArgs() {
    static const MessageBoxArgsPtr args = std::make_shared<const MessageBoxArgs>();
    return args;
}

}  // namespace ui
