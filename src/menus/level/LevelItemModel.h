#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "binding/PropertyName.h"
#include "binding/commands/ICommand.h"
#include "core/Delegate.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/GameDataTables.h"
#include "data/config/LevelData.h"
#include "data/message/LevelState.h"

namespace menus {

// One level node: its unlock state from the level entry it follows.
class LevelItemModel : public binding::BindableObject, public core::DelegateOwner {
public:
    using CommandPointer = std::shared_ptr<binding::ICommand>;

    DECLARE_PROPERTIES(LevelItemModel, binding::BindableObject) {
        CORE_READONLY_PROPERTY(LevelID);
        CORE_READONLY_PROPERTY(LevelIndex);
        CORE_READONLY_PROPERTY(Detail);
        CORE_READONLY_PROPERTY(ItemUnlockState);
        CORE_READONLY_PROPERTY(LevelItemState);
        CORE_READONLY_PROPERTY(IsWhiteBg);
        CORE_PROPERTY(ClickCount);
        CORE_PROPERTY(SelectCommand);
    }

public:
    explicit LevelItemModel(data::RecordPtr<data::LevelData> levelData);
    ~LevelItemModel() override;
    LevelItemModel(const LevelItemModel&) = delete;
    LevelItemModel& operator=(const LevelItemModel&) = delete;

    // Takes and follows the entry (a null one is ignored), letting go of the one before;
    // nothing is notified now.
    void SetStateMsg(std::shared_ptr<data::LevelState> state);

    const data::RecordPtr<data::LevelData>& NestLevelData() const { return nestLevelData; }
    const std::shared_ptr<data::LevelState>& NestLevelStateMsg() const { return nestLevelStateMsg; }
    int32_t LevelID() const { return nestLevelData ? nestLevelData->LevelID : 0; }
    int32_t LevelIndex() const { return nestLevelData ? nestLevelData->LevelIndex : 0; }
    std::string Detail() const { return nestLevelData ? nestLevelData->detail : std::string(); }
    data::LevelUnlockState ItemUnlockState() const { return nestLevelStateMsg->UnlockState(); }
    int32_t LevelItemState() const { return static_cast<int32_t>(ItemUnlockState()); }
    bool IsWhiteBg() const { return LevelID() % 2 == 1; }
    int32_t ClickCount() const { return clickCount; }
    void SetClickCount(int32_t value) { SetProperty(clickCount, value, "ClickCount"); }
    const CommandPointer& SelectCommand() const { return selectCommand; }
    void SetSelectCommand(CommandPointer value) {
        SetProperty(selectCommand, std::move(value), "SelectCommand");
    }

private:
    void OnStatePropertyChanged(core::Reflected* sender, binding::PropertyName name);

    std::shared_ptr<data::LevelState> nestLevelStateMsg = std::make_shared<data::LevelState>();
    data::RecordPtr<data::LevelData> nestLevelData;
    int32_t clickCount = 0;
    CommandPointer selectCommand;
    bool following_ = false;
};

}  // namespace menus

CORE_TYPE_NAME(menus::LevelItemModel, "LevelItemModel");
