#pragma once

#include <list>
#include <memory>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLoadOperation.h"
#include "resources/RequestBase.h"
#include "resources/ResourceData.h"
#include "resources/ResourceHandle.h"

namespace resources {

// The asynchronous load of one path hash, shared by every caller who asks for it while it
// runs: from its bundle when the manifest names one, else from the engine's own resources by
// the remembered path.
class ResourceLoadRequest : public RequestBase<std::shared_ptr<ResourceData>> {
public:
    ResourceLoadRequest(uint64_t id, engine::AssetKind type, int32_t priority);

    engine::AssetKind type() const { return m_type; }
    void AddLoadHandle(const std::shared_ptr<ResourceLoadHandle>& loadHandle);

    bool TryLoad() override;
    bool IsDone() override;
    bool LoadDone() override;
    void Abort() override;

private:
    void GiveBundleBack();

    engine::AssetKind m_type;
    bool m_tookBundle = false;
    engine::Ref<engine::AssetBundle> m_assetBundle;
    std::shared_ptr<engine::AssetLoadOperation> m_assetBundleRequest;
    std::shared_ptr<engine::AssetLoadOperation> m_resourceRequest;
    std::list<std::weak_ptr<ResourceLoadHandle>> m_loadList;
};

}  // namespace resources
