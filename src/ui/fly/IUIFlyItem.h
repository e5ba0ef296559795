#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/commands/BooleanEvent.h"
#include "ui/fly/TargetType.h"

namespace ui {

// What an item model offers a fly binder: the cue, how many icons, which icon, where they
// land and whether they have landed.
class IUIFlyItem {
public:
    virtual ~IUIFlyItem() = default;
    virtual std::shared_ptr<binding::BooleanEvent> TriggerEvent() const = 0;
    virtual void SetTriggerEvent(std::shared_ptr<binding::BooleanEvent> value) = 0;
    virtual int32_t FlyCount() const = 0;
    virtual void SetFlyCount(int32_t value) = 0;
    virtual std::string IconName() const = 0;
    virtual void SetIconName(std::string value) = 0;
    virtual TargetType FlyItemType() const = 0;
    virtual void SetFlyItemType(TargetType value) = 0;
    virtual bool FlyDown() const = 0;
    virtual void SetFlyDown(bool value) = 0;
};

}  // namespace ui
