#pragma once

#include "menus/MenuComponents.h"
#include "ui/UiTestSupport.h"

namespace menustest {

// The UI shell's fixture with the menus' components registered too, so the shipped menu
// scene loads.
class MenuUiFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        menus::RegisterMenuComponents();
    }
};

}  // namespace menustest
