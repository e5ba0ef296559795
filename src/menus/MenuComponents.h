#pragma once

namespace menus {

// Registers the scene-placeable types of the menus ("LevelViewModel", "RankPanelViewModel",
// "PlayLevelViewModel"). Safe to call more than once.
void RegisterMenuComponents();

}  // namespace menus
