#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetLoadOperation.h"
#include "resources/RequestLoader.h"
#include "resources/ResourceData.h"
#include "resources/ResourceEnums.h"
#include "resources/ResourceHandle.h"
#include "resources/ResourceLoadRequest.h"
#include "resources/ResourceSingleton.h"

namespace resources {

// The asset cache: one record per path hash with a reference count. Loads take the asset from
// its bundle when the manifest names one, else from the engine's own resources by the
// remembered path; asynchronous loads of one path share one request.
class ResourceDataManager : public ResourceSingleton<ResourceDataManager> {
public:
    // The asset, with one reference taken; nullptr when it cannot be loaded.
    engine::Object* Load(uint64_t pathHash, engine::AssetKind type);
    std::shared_ptr<ResourceLoadHandle> LoadAsync(uint64_t pathHash, engine::AssetKind type,
                                                  LoadingPriority priority);
    // Gives back one reference of the asset's record.
    void Unload(engine::Object* asset);
    // The path hashes of every cached record (one shared list, refilled each call).
    const std::vector<uint64_t>& GetResourcePathList();
    // Drops the records that hold no reference.
    void UnloadUnusedAssets();

    bool Init() override;
    bool UnInit() override;

    ResourceData* Find(uint64_t pathHash) const { return GetResourceData(pathHash); }
    RequestLoader<ResourceLoadRequest, std::shared_ptr<ResourceData>>& Loader() {
        return *m_loader;
    }

private:
    ResourceData* GetResourceData(uint64_t pathHash) const;
    void AddResourceData(const std::shared_ptr<ResourceData>& resourceData);
    void OnRequestDone(RequestBase<std::shared_ptr<ResourceData>>& requestBase);
    void Step();

    std::unordered_map<uint64_t, std::shared_ptr<ResourceData>> m_pathHash2Data;
    std::unordered_map<int32_t, uint64_t> m_assetID2PathHash;
    std::unique_ptr<RequestLoader<ResourceLoadRequest, std::shared_ptr<ResourceData>>> m_loader =
        std::make_unique<RequestLoader<ResourceLoadRequest, std::shared_ptr<ResourceData>>>();
    std::vector<uint64_t> m_tempPathList;
};

}  // namespace resources
