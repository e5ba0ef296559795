/*
 * Loads one template through the data manager and gives every handle still waiting its own copy
 * from a pool built on it. TryLoad starts the load, IsDone turns the finished asset into the pool
 * in m_data, and LoadDone hands out the copies, over several calls when the frame budget runs out.
 * IsDone has to take the asset before LoadDone runs, or there is no pool to copy from. Handles are
 * held weakly, so one dropped by its caller simply falls out.
 */
#include "resources/ResourceSpawnRequest.h"

#include "resources/ResourceDataManager.h"
#include "resources/ResourceTimeControl.h"

namespace resources {

ResourceSpawnRequest::ResourceSpawnRequest(uint64_t pathHash, int32_t priority)
    : RequestBase(pathHash) {
    m_priority = priority;
}

void ResourceSpawnRequest::AddSpawnHandle(const std::shared_ptr<ResourceSpawnHandle>& spawnHandle) {
    if (spawnHandle)
        m_spawnList.push_back(spawnHandle);
}

std::vector<std::shared_ptr<ResourceSpawnHandle>> ResourceSpawnRequest::spawnHandleList() const {
    std::vector<std::shared_ptr<ResourceSpawnHandle>> live;
    // Expired entries are skipped here but stay in m_spawnList.
    for (const auto& weak : m_spawnList)
        if (auto handle = weak.lock())
            live.push_back(std::move(handle));
    return live;
}

bool ResourceSpawnRequest::TryLoad() {
    m_resourceLoadHandle = ResourceDataManager::Instance().LoadAsync(
        m_id, engine::AssetKind::Template, static_cast<LoadingPriority>(m_priority));
    return m_resourceLoadHandle ? RequestBase::TryLoad() : false;
}

bool ResourceSpawnRequest::IsDone() {
    // True also after an earlier call has taken the asset, so asking again is harmless.
    if (!m_resourceLoadHandle)
        return true;
    if (!m_resourceLoadHandle->isDone)
        return false;
    // The template comes with its reference, which the pool now holds.
    if (auto* templ = dynamic_cast<engine::GameObject*>(m_resourceLoadHandle->TakeAsset()))
        m_data = std::make_shared<ResourcePool>(m_id, templ);
    // Dropping the handle sends later calls out at the top, so the asset is taken only once.
    m_resourceLoadHandle.reset();
    return true;
}

bool ResourceSpawnRequest::LoadDone() {
    for (const auto& weak : m_spawnList) {
        auto handle = weak.lock();
        // isDone also marks how far the last call got: handles served on an earlier frame are
        // passed over here.
        if (!handle || handle->isInterrupt || handle->isDone)
            continue;
        handle->isDone = true;
        handle->progress = 1;
        // Without a pool, because the asset was no GameObject, the handle still finishes, with
        // success false, so its caller does not wait for ever.
        engine::GameObject* copy = m_data ? m_data->SpawnNew() : nullptr;
        handle->SetGameObject(copy);
        handle->success = copy != nullptr;
        if (copy)
            handle->spawnID = copy->InstanceId();
        // Checked after a handle is served, so each call serves at least one waiting handle even
        // when the budget is already spent.
        if (ResourceTimeControl::TimeOut())
            return false;  // the other handles are served on a later frame
    }
    return RequestBase::LoadDone();
}

void ResourceSpawnRequest::Abort() {
    for (const auto& weak : m_spawnList)
        if (auto handle = weak.lock(); handle && !handle->isInterrupt && !handle->isDone) {
            // Finished without a game object, so callers polling isDone stop waiting; interrupted
            // handles are left as they are.
            handle->isDone = true;
            handle->progress = 1;
        }
    m_resourceLoadHandle.reset();
    // The pool never reached the manager: its template reference goes back, and copies
    // already handed out are destroyed when given back.
    if (m_data)
        m_data->Clear(true);
}

}  // namespace resources
