#include "menus/level/LevelItemModel.h"

#include <utility>

namespace menus {

LevelItemModel::LevelItemModel(data::RecordPtr<data::LevelData> levelData)
    : nestLevelData(std::move(levelData)) {}

LevelItemModel::~LevelItemModel() {
    if (following_)
        nestLevelStateMsg->RemovePropertyChanged({this, &LevelItemModel::OnStatePropertyChanged});
}

void LevelItemModel::SetStateMsg(std::shared_ptr<data::LevelState> state) {
    if (!state)
        return;
    if (following_)
        nestLevelStateMsg->RemovePropertyChanged({this, &LevelItemModel::OnStatePropertyChanged});
    nestLevelStateMsg = std::move(state);
    nestLevelStateMsg->AddPropertyChanged({this, &LevelItemModel::OnStatePropertyChanged});
    following_ = true;
}

void LevelItemModel::OnStatePropertyChanged(core::Reflected*, binding::PropertyName name) {
    if (!name.IsNone() && name.Text() == "UnlockState") {
        NotifyPropertyChanged("ItemUnlockState");
        NotifyPropertyChanged("LevelItemState");
    }
}

}  // namespace menus
