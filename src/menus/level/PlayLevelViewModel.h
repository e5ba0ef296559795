#pragma once

#include <cstdint>

#include "binding/BindableVantik.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "data/config/GameDataTables.h"
#include "data/config/LevelData.h"
#include "engine/object/Ref.h"

namespace menus {

// The story-level panel's view model: here only what the level map and the game-state
// mirror ask of it (which level it shows, and playing a level).
class PlayLevelViewModel : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(PlayLevelViewModel, binding::BindableVantik) {
        CORE_READONLY_PROPERTY(CurLevelIndex);
    }

    // The recorded panel, else the first in the scene; logs "Can not find
    // PlayLevelViewModel instance" and gives nullptr without one.
    static PlayLevelViewModel* Instance();

    // The play-order index of the level the panel shows; -1 before it shows one.
    int32_t CurLevelIndex() const { return curLevelIndex_; }
    // Plays the level.
    void PlayLevel(const data::RecordPtr<data::LevelData>& levelData);

    void Awake() override;
    void OnDisable() override;

private:
    static inline engine::Ref<PlayLevelViewModel> instance_;
    int32_t curLevelIndex_ = -1;
};

}  // namespace menus

CORE_TYPE_NAME(menus::PlayLevelViewModel, "PlayLevelViewModel");
