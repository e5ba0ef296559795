#include "app/globals/GlobalManager.h"

#include <algorithm>
#include <utility>

#include "core/StringConstants.h"
#include "data/config/GameDataSet.h"
#include "engine/object/GameObject.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "menus/ClientMirrors.h"

namespace app {

GlobalManager* GlobalManager::Existing() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<GlobalManager>()) {
        instance_ = found;
        return found;
    }
    return nullptr;
}

GlobalManager& GlobalManager::Instance() {
    if (GlobalManager* existing = Existing())
        return *existing;
    engine::GameObject& object = engine::GameObject::Create(ObjectName);
    GlobalManager& created = object.AddComponent<GlobalManager>();  // Awake runs here
    instance_ = &created;
    created.Init();
    data::GameDataSet::Instance().Init();
    return created;
}

void GlobalManager::Awake() {
    engine::Time::SetTargetFrameRate(core::StringConstants::GameFrameRate);
    engine::SceneManager::Get().DontDestroyOnLoad(GetGameObject());
    modifierList.clear();
    SaveData();
}

void GlobalManager::OnDisable() {
    if (instance_ == this)
        instance_.Reset();
}

void GlobalManager::OnDestroy() {
    const bool anotherInstance = instance_ && instance_ != this;
    if (levelData && !anotherInstance)
        Cleaner();
}

void GlobalManager::Init() {
    levelData = std::make_unique<LevelData>();
    menus::CreateClientMirrors();
}

void GlobalManager::Cleaner() {
    menus::ClearClientMirrors();
}

void GlobalManager::SaveData() {
    clonedDataSource = std::make_unique<GameDataSourceModel>(dataSource.Clone());
}

void GlobalManager::LoadData() {
    dataSource.inGamePlay = false;
    if (clonedDataSource)
        dataSource.CopyClone(*clonedDataSource);
}

void GlobalManager::Refresh() {
    LoadData();
    for (const auto& modifier : modifierList)
        if (modifier)
            modifier->Modify(dataSource);
}

void GlobalManager::AddModifier(std::shared_ptr<IDataModifier> modifier) {
    if (std::find(modifierList.begin(), modifierList.end(), modifier) == modifierList.end())
        modifierList.push_back(std::move(modifier));
    Refresh();
}

void GlobalManager::RemoveModifier(const std::shared_ptr<IDataModifier>& modifier) {
    const auto it = std::find(modifierList.begin(), modifierList.end(), modifier);
    if (it != modifierList.end())
        modifierList.erase(it);
    Refresh();
}

}  // namespace app
