#include "menus/level/PlayLevelViewModel.h"

#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace menus {

PlayLevelViewModel* PlayLevelViewModel::Instance() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<PlayLevelViewModel>()) {
        instance_ = found;
        return found;
    }
    engine::Log::Warning("Can not find PlayLevelViewModel instance");
    return nullptr;
}

void PlayLevelViewModel::PlayLevel(const data::RecordPtr<data::LevelData>&) {}

void PlayLevelViewModel::Awake() {
    instance_ = this;
}

void PlayLevelViewModel::OnDisable() {
    if (instance_ == this)
        instance_.Reset();
}

}  // namespace menus
