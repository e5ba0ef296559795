/*
 * Runs one asynchronous load and shares its result among the handles waiting for it. TryLoad
 * starts an engine operation, IsDone polls it, and LoadDone builds the cache record and fills the
 * handles; Abort ends the wait with empty handles instead. Both endings return the bundle
 * reference that TryLoad took.
 */
#include "resources/ResourceLoadRequest.h"

#include "engine/assets/Assets.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceMainfest.h"

namespace resources {

ResourceLoadRequest::ResourceLoadRequest(uint64_t id, engine::AssetKind type, int32_t priority)
    : RequestBase(id), m_type(type) {
    m_priority = priority;
}

void ResourceLoadRequest::AddLoadHandle(const std::shared_ptr<ResourceLoadHandle>& loadHandle) {
    if (loadHandle)
        m_loadList.push_back(loadHandle);
}

// If the manifest names a bundle but none could be loaded, the remembered path is tried. If the
// bundle is there but yields no operation, the result is false without that second try. A false
// result leaves the bundle taken until LoadDone or Abort.
bool ResourceLoadRequest::TryLoad() {
    if (ResourceMainfest::IsAssetBundleResource(m_id)) {
        m_tookBundle = true;  // references on the bundle and its dependencies until the end
        m_assetBundle = engine::Ref<engine::AssetBundle>(AssetBundleManager::Instance().Load(m_id));
    }
    if (engine::AssetBundle* bundle = m_assetBundle.Get()) {
        const auto name = ResourceMainfest::GetPathName(m_id);
        if (name && !name->empty())
            m_assetBundleRequest = bundle->LoadAssetAsync(*name, m_type, m_priority);
        if (!m_assetBundleRequest)
            return false;
        return RequestBase::TryLoad();
    }
    if (const auto path = ResourceMainfest::GetHashPath(m_id))
        m_resourceRequest = engine::Assets::LoadAsync(*path, m_type, m_priority);
    if (!m_resourceRequest)
        return false;
    return RequestBase::TryLoad();
}

bool ResourceLoadRequest::IsDone() {
    if (m_assetBundleRequest)
        return m_assetBundleRequest->IsDone();
    if (m_resourceRequest)
        return m_resourceRequest->IsDone();
    // With no operation running there is nothing to wait for.
    return true;
}

bool ResourceLoadRequest::LoadDone() {
    engine::Object* asset = m_assetBundleRequest ? m_assetBundleRequest->GetAsset()
                            : m_resourceRequest  ? m_resourceRequest->GetAsset()
                                                 : nullptr;
    if (asset)
        m_data = std::make_shared<ResourceData>(m_id, m_type, asset);
    for (const auto& weak : m_loadList) {
        auto handle = weak.lock();
        if (!handle || handle->isInterrupt)
            continue;  // given up, or dropped by its caller
        handle->isDone = true;
        handle->progress = 1;
        handle->SetAsset(asset);
        // One reference per handle served: two live handles and one dropped handle add two. A
        // failed load still marks its handles done, with a null asset.
        if (m_data)
            m_data->AddRef();
    }
    m_loadList.clear();
    m_assetBundleRequest.reset();
    m_resourceRequest.reset();
    GiveBundleBack();
    // Comes last, when the record already carries the references of its handles.
    return RequestBase::LoadDone();
}

void ResourceLoadRequest::Abort() {
    // Callers polling isDone would otherwise wait forever, so live handles finish without an
    // asset.
    for (const auto& weak : m_loadList)
        if (auto handle = weak.lock(); handle && !handle->isInterrupt && !handle->isDone) {
            handle->isDone = true;
            handle->progress = 1;
            handle->SetAsset(nullptr);
        }
    m_loadList.clear();
    m_assetBundleRequest.reset();
    m_resourceRequest.reset();
    GiveBundleBack();
}

void ResourceLoadRequest::GiveBundleBack() {
    // HasInstance is asked first so that Instance is not called when there is no bundle manager.
    if (m_tookBundle && AssetBundleManager::HasInstance())
        AssetBundleManager::Instance().Unload(m_id);
    // Clearing the flag makes a second call give nothing back.
    m_tookBundle = false;
    m_assetBundle.Reset();
}

}  // namespace resources
