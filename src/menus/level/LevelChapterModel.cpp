#include "menus/level/LevelChapterModel.h"

#include "binding/commands/RelayCommand.h"
#include "data/config/GameDataSet.h"
#include "menus/level/LevelViewModel.h"
#include "menus/level/PlayLevelViewModel.h"
#include "menus/mirrors/GameStateManager.h"
#include "ui/messagebox/MessageBoxManager.h"

namespace menus {

LevelChapterModel::LevelChapterModel(int32_t id) : levelID(id) {
    const data::GameDataSet& tables = data::GameDataSet::Instance();
    levelCount = tables.levelDataDictionary.Count();
    selectCommand_ = std::make_shared<binding::RelayCommand>([this] { OnSelectedHandle(); });
    curLevelData = tables.GetLevelData(levelID);
}

void LevelChapterModel::ModifyState() {
    nestState = GameStateManager::Instance().GetLevelChapterState(levelID);
    NotifyAllPropertiesChanged();
}

bool LevelChapterModel::IsUnlock() const {
    if (curLevelData && curLevelData->LevelIndex == 1)
        return true;
    return nestState && nestState->IsUnlock();
}

void LevelChapterModel::OnSelectedHandle() {
    if (!IsUnlock())
        return;
    // The level map is a box over the menu's one state: close the box itself (popping the
    // state would leave it open).
    if (ui::MessageBoxManager* boxes = ui::MessageBoxManager::Instance())
        boxes->Close(std::string(LevelViewModel::PanelName), false);
    if (PlayLevelViewModel* play = PlayLevelViewModel::Instance())
        play->PlayLevel(curLevelData);
}

}  // namespace menus
