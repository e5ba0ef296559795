#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "binding/Binding.h"
#include "binding/BindingUtility.h"
#include "binding/commands/ICommand.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Reflected.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace ui {

// Says whether its panel reacts to the back key and which command of the panel's view
// model runs then: the command at `exitCommandPath` on the nearest data context at or
// above `contextPoint`, bound into the property "Command" on the first frame.
class MenuPanelItem : public engine::Component, public virtual core::Reflected {
public:
    DECLARE_PROPERTIES(MenuPanelItem) {
        p.Property("Command", &MenuPanelItem::Command, &MenuPanelItem::SetCommand);
    }

public:
    bool supportPhysicExit = false;
    engine::Ref<engine::Transform> contextPoint;
    std::string exitCommandPath;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("supportPhysicExit", &MenuPanelItem::supportPhysicExit),
            engine::Field("contextPoint", &MenuPanelItem::contextPoint),
            engine::Field("exitCommandPath", &MenuPanelItem::exitCommandPath));
    }

    const std::shared_ptr<binding::ICommand>& Command() const { return command_; }
    void SetCommand(std::shared_ptr<binding::ICommand> command) { command_ = std::move(command); }

    // Runs the bound command when it is there and executable.
    void OnPhysicExit();

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<binding::Binding> binding_;
    binding::DataContextRef dataContext_;
    std::shared_ptr<binding::ICommand> command_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::MenuPanelItem, "MenuPanelItem");
