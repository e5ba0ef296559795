#include "menus/level/LevelViewModel.h"

#include <string>

#include "binding/BindUtility.h"
#include "binding/commands/RelayCommand.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "menus/level/LevelChapterModel.h"
#include "menus/mirrors/GameStateManager.h"
#include "ui/messagebox/MessageBoxManager.h"

namespace menus {

LevelViewModel* LevelViewModel::Instance() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<LevelViewModel>()) {
        instance_ = found;
        return found;
    }
    engine::Log::Warning("Can not find LevelViewModel instance");
    return nullptr;
}

std::shared_ptr<LevelViewModel::ChapterList> LevelViewModel::LevelChapterList() const {
    if (!GameStateManager::IsCreated())
        return nullptr;
    return GameStateManager::Instance().LevelChapterList();
}

void LevelViewModel::Awake() {
    instance_ = this;
}

void LevelViewModel::Start() {
    closeCommand_ = std::make_shared<binding::RelayCommand>([] {
        if (ui::MessageBoxManager* boxes = ui::MessageBoxManager::Instance())
            boxes->CloseCurrentMessagebox(true);
    });
    binding::BindUtility::AddSource(core::ObjectHandle(this), std::string(BindingName));
    published_ = true;
}

void LevelViewModel::OnDisable() {
    if (instance_ == this)
        instance_.Reset();
}

void LevelViewModel::OnDestroy() {
    if (published_)
        binding::BindUtility::RemoveSource(core::ObjectHandle(this));
}

}  // namespace menus
