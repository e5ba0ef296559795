#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/TypeName.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace app {

class LoadImageItem;

// The scene's loader of remote images: items that asked for an address load strictly one
// after another, from the cache folder when the address was fetched before, else from the
// web (http and https only), the answer cached as PNG. A failed or refused load leaves the
// placeholder and writes nothing.
class LoadImageManager : public engine::Component {
public:
    // The longest answer taken, and the largest picture a header may declare.
    static constexpr uint64_t MaxImageBytes = 8u << 20;
    static constexpr uint32_t MaxImageSide = 4096;

    bool enableDebug = false;
    engine::Ref<engine::Sprite> holderSprite;  // shown while an image loads
    float connectTimeout = 10;                 // seconds to reach the server
    float timeout = 30;                        // seconds for the whole download

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("enableDebug", &LoadImageManager::enableDebug),
                               engine::Field("holderSprite", &LoadImageManager::holderSprite),
                               engine::Field("connectTimeout", &LoadImageManager::connectTimeout),
                               engine::Field("timeout", &LoadImageManager::timeout));
    }

    // The registered manager, else one found in the scene; nullptr after "Can not find
    // LoadImageMamager instance".
    static LoadImageManager* Instance();
    // The cache folder: the data folder + "/ImageCache/".
    static std::filesystem::path ImageCachePath();
    // The cache file of an address.
    static std::filesystem::path CacheFileOf(const std::string& url);

    void RegisterItem(LoadImageItem* item);
    void UnregisterItem(LoadImageItem* item);

    std::size_t PendingCount() const { return pendingItems_.size(); }
    std::size_t FinishedCount() const { return finishItems_.size(); }
    bool Busy() const { return static_cast<bool>(currentItem_); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartLoad(LoadImageItem& item);
    engine::Routine Download(engine::Ref<LoadImageItem> item, std::string url);
    engine::Routine LoadLocal(engine::Ref<LoadImageItem> item, std::string url);
    void FinishItem();
    void Debug(const std::string& line) const;

    std::vector<engine::Ref<LoadImageItem>> pendingItems_;
    std::vector<engine::Ref<LoadImageItem>> finishItems_;
    engine::Ref<LoadImageItem> currentItem_;
    engine::RoutineHandle currentLoad_;
    static inline engine::Ref<LoadImageManager> instance_;
};

}  // namespace app

CORE_TYPE_NAME(app::LoadImageManager, "LoadImageManager");
