#pragma once

#include <cstdint>
#include <memory>

#include "binding/BindableObject.h"
#include "binding/commands/ICommand.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/GameDataTables.h"
#include "data/config/LevelData.h"
#include "data/message/LevelChapterState.h"

namespace menus {

// One level on the level map: unlocked, new, stars and the command that plays it. Reads
// its chapter entry from the game-state mirror when told to (ModifyState); it does not
// follow the entry by itself.
class LevelChapterModel : public binding::BindableObject {
public:
    using CommandPointer = std::shared_ptr<binding::ICommand>;

    DECLARE_PROPERTIES(LevelChapterModel, binding::BindableObject) {
        CORE_READONLY_PROPERTY(NestState);
        CORE_READONLY_PROPERTY(LevelID);
        CORE_READONLY_PROPERTY(SelectCommand);
        CORE_PROPERTY(IsSelect);
        CORE_READONLY_PROPERTY(IsUnlock);
        CORE_READONLY_PROPERTY(IsNew);
        CORE_READONLY_PROPERTY(ShowLockIcon);
        CORE_READONLY_PROPERTY(LevelIndex);
        CORE_READONLY_PROPERTY(BestStarNumber);
    }

public:
    explicit LevelChapterModel(int32_t levelID);

    // Re-reads the chapter entry and refreshes every property.
    void ModifyState();
    void CallNotifyAllPropertiesChange() { NotifyAllPropertiesChanged(); }
    // A locked level does nothing; an unlocked one closes the level map and plays it.
    void OnSelectedHandle();

    const data::RecordPtr<data::LevelData>& CurLevelData() const { return curLevelData; }
    const std::shared_ptr<data::LevelChapterState>& NestState() const { return nestState; }
    int32_t LevelID() const { return levelID; }
    const CommandPointer& SelectCommand() const { return selectCommand_; }
    bool IsSelect() const { return isSelect; }
    void SetIsSelect(bool value) { SetProperty(isSelect, value, "IsSelect"); }
    bool IsUnlock() const;
    bool IsNew() const { return nestState && nestState->IsNew(); }
    bool ShowLockIcon() const { return !nestState || nestState->IsNew() || !nestState->IsUnlock(); }
    int32_t LevelIndex() const { return curLevelData ? curLevelData->LevelIndex : 0; }
    int32_t BestStarNumber() const { return nestState ? nestState->LevelChapterStarNumber() : 0; }

private:
    data::RecordPtr<data::LevelData> curLevelData;
    std::shared_ptr<data::LevelChapterState> nestState;
    CommandPointer selectCommand_;
    bool isSelect = false;
    int32_t levelID = 0;
    int32_t levelCount = 0;
};

}  // namespace menus

CORE_TYPE_NAME(menus::LevelChapterModel, "LevelChapterModel");
