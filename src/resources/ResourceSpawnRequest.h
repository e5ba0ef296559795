#pragma once

#include <list>
#include <memory>

#include "resources/RequestBase.h"
#include "resources/ResourceHandle.h"
#include "resources/ResourcePool.h"

namespace resources {

// The asynchronous spawn of one template: loads the template asynchronously, then gives each
// waiting handle a new copy, as many a frame as the budget allows.
class ResourceSpawnRequest : public RequestBase<std::shared_ptr<ResourcePool>> {
public:
    ResourceSpawnRequest(uint64_t pathHash, int32_t priority);

    void AddSpawnHandle(const std::shared_ptr<ResourceSpawnHandle>& spawnHandle);
    // The handles still held by their callers.
    std::vector<std::shared_ptr<ResourceSpawnHandle>> spawnHandleList() const;

    bool TryLoad() override;
    bool IsDone() override;
    bool LoadDone() override;
    void Abort() override;

private:
    std::shared_ptr<ResourceLoadHandle> m_resourceLoadHandle;
    std::list<std::weak_ptr<ResourceSpawnHandle>> m_spawnList;
};

}  // namespace resources
