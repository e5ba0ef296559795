#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/collections/ObservableList.h"
#include "binding/commands/ICommand.h"

namespace menus {

class RewardItemModel;

// What a mission row shows and offers, whatever kind of mission it is.
class IMissionItemModel {
public:
    using CommandPointer = std::shared_ptr<binding::ICommand>;
    using RewardList = binding::ObservableList<std::shared_ptr<RewardItemModel>>;

    virtual ~IMissionItemModel() = default;
    virtual std::string ItemDesc() const = 0;
    virtual int64_t ItemValue() const = 0;
    virtual int64_t ItemCurrentValue() const = 0;
    virtual std::string CurrentProgressFormatDesc() const = 0;
    virtual float Progress() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool IsGetAward() const = 0;
    virtual const std::shared_ptr<RewardList>& AwardList() const = 0;
    virtual std::string GotoMenuName() const = 0;
    virtual const CommandPointer& GoToTaskMenu() const = 0;
    virtual void SetGoToTaskMenu(CommandPointer command) = 0;
    virtual const CommandPointer& GetAwardCommand() const = 0;
    virtual void SetGetAwardCommand(CommandPointer command) = 0;
};

}  // namespace menus
