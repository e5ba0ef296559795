#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AssetLoadOperation.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "ui/RequiredReference.h"

namespace ui {

class UI3DModelItem;

// Renders models into UI images. Each registered UI3DModelItem gets its model template
// loaded, one at a time, under `itemParent`; then, while `startRender` is set, the single
// `targetCamera` renders at most one dirty item a frame into that item's texture. The
// camera keeps drawing the last item's model; every other texture keeps its last picture.
// An item rendered in the current cycle waits until every other loaded item had its turn.
class UI3DController : public engine::Component {
public:
    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<engine::GameObject> itemParent;
    // Folder of the model templates; empty: the item's name is the whole path.
    std::string BasePath;
    bool startRender = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("targetCamera", &UI3DController::targetCamera),
                               engine::Field("itemParent", &UI3DController::itemParent),
                               engine::Field("BasePath", &UI3DController::BasePath),
                               engine::Field("startRender", &UI3DController::startRender));
    }

    // The registered controller, else the first in the loaded scenes; logs "Can not find
    // UI3DController instance" and gives nullptr without one.
    static UI3DController* Instance();

    void RegisterItem(UI3DModelItem& item);
    // Forgets a destroyed item; the camera stops drawing into its texture.
    void UnregisterItem(UI3DModelItem& item);
    // Starts loading the template of that name unless a load is in flight.
    void AsyncLoadModelAsset(const std::string& name);
    // Places the loaded model for the pending item and moves on to the next one.
    void AsyncLoadModelAssetFinish();
    // Points the camera at the item's texture and shows only its model.
    void RefreshItem(UI3DModelItem& item);

    // The resource path a model name is loaded from.
    std::string ModelPath(const std::string& name) const;
    bool IsLoading() const { return resourceRequest != nullptr; }
    UI3DModelItem* PreRenderItem() const { return preRenderItem.Get(); }

    void Awake() override;
    // Loading, one model at a time.
    void Update() override;
    // Rendering, after every per-frame update and before the cameras draw.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    using ItemList = std::vector<engine::Ref<UI3DModelItem>>;
    static bool Contains(const ItemList& list, const UI3DModelItem& item);
    static void Remove(ItemList& list, const UI3DModelItem* item);
    void DropPendingItem();

    std::shared_ptr<engine::AssetLoadOperation> resourceRequest;
    ItemList pendingLoadItems;
    ItemList itemList;
    ItemList swapItemList;
    engine::Ref<UI3DModelItem> preRenderItem;
    engine::Ref<UI3DModelItem> pendingItem;
    MissingReferences missing_;
    static inline engine::Ref<UI3DController> instance;
};

}  // namespace ui
