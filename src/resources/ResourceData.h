#pragma once

#include "engine/assets/AssetLoadOperation.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "resources/RefCountData.h"

namespace resources {

// One cached asset (or template) of a path hash, under a reference count. The record's Ref
// keeps the engine from releasing the asset while it is cached.
class ResourceData : public RefCountData {
public:
    ResourceData(uint64_t pathHash, engine::AssetKind type, engine::Object* asset)
        : RefCountData(pathHash), m_asset(asset), m_type(type) {}

    engine::Object* asset() const { return m_asset.Get(); }
    engine::AssetKind type() const { return m_type; }

private:
    engine::Ref<engine::Object> m_asset;
    engine::AssetKind m_type;
};

}  // namespace resources
