#pragma once

#include <cstdint>

#include "engine/assets/AssetBundle.h"
#include "engine/object/Ref.h"
#include "resources/RefCountData.h"

namespace resources {

// One bundle id that was asked for: its loaded engine bundle (or none) under a reference
// count.
class AssetBundleData : public RefCountData {
public:
    explicit AssetBundleData(int32_t bundleId)
        : RefCountData(static_cast<uint64_t>(static_cast<uint32_t>(bundleId))),
          m_bundleId(bundleId) {}

    // Opens the bundle's file as the manifest describes it; false when the manifest does not
    // know the bundle or the file does not open.
    bool Load();
    bool Unloadable() const { return m_unloadable && IsRefZero(); }
    bool IsUnloadableFlag() const { return m_unloadable; }
    // Closes the bundle; `unloadAllLoadedObjects` destroys what was loaded from it as well.
    void Unload(bool unloadAllLoadedObjects);
    // Idle longer than the bundle time-out.
    bool TimeOut() const;
    int32_t GetBundleId() const { return m_bundleId; }
    engine::AssetBundle* GetAssetBundle() const { return m_assetBundle.Get(); }

private:
    int32_t m_bundleId;
    bool m_unloadable = true;
    engine::Ref<engine::AssetBundle> m_assetBundle;
};

}  // namespace resources
