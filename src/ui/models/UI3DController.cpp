/*
 * Moves each item through a chain of lists. RegisterItem puts it in pendingLoadItems; Update makes
 * the front one pendingItem and loads its template; a successful load places the model, hidden,
 * and moves the item to itemList. LateUpdate renders one dirty item from there and passes it to
 * swapItemList, which becomes the new itemList once that runs empty. The lists hold Refs, so an
 * item destroyed along the way shows up as an empty entry and is swept out.
 */
#include "ui/models/UI3DController.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/assets/Assets.h"
#include "engine/object/Transform.h"
#include "engine/system/Log.h"
#include "platform/SceneInstance.h"
#include "ui/models/ModelPlacement.h"
#include "ui/models/UI3DModelItem.h"

namespace ui {

UI3DController* UI3DController::Instance() {
    return platform::FindRecordedInstance(instance, "Can not find UI3DController instance");
}

void UI3DController::Awake() {
    instance = engine::Ref<UI3DController>(this);
}

void UI3DController::OnDestroy() {
    // A controller that awoke later has replaced the record, and destroying the older one must not
    // clear it.
    if (instance.Get() == this)
        instance.Reset();
}

bool UI3DController::Contains(const ItemList& list, const UI3DModelItem& item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<UI3DModelItem>& entry) {
        return entry.Get() == &item;
    });
}

// Removes the item, and any entry whose item is gone.
void UI3DController::Remove(ItemList& list, const UI3DModelItem* item) {
    // DropPendingItem passes null when its item was destroyed; the call then just sweeps out the
    // empty entries.
    std::erase_if(list, [item](const engine::Ref<UI3DModelItem>& entry) {
        return !entry || entry.Get() == item;
    });
}

std::string UI3DController::ModelPath(const std::string& name) const {
    // "/name" would be refused as an absolute path.
    return BasePath.empty() ? name : BasePath + "/" + name;
}

void UI3DController::RegisterItem(UI3DModelItem& item) {
    // A second entry would load and place a second model for the same item.
    if (!Contains(pendingLoadItems, item))
        pendingLoadItems.emplace_back(&item);
}

void UI3DController::UnregisterItem(UI3DModelItem& item) {
    Remove(pendingLoadItems, &item);
    Remove(itemList, &item);
    Remove(swapItemList, &item);
    // A load in flight for it completes and is dropped then.
    if (preRenderItem.Get() == &item) {
        // The comparison below needs the item's texture to exist still, which holds because
        // UI3DModelItem calls this from OnDestroy, before its members are released.
        preRenderItem.Reset();
        // Left alone the camera would draw onto the screen once the texture is gone.
        if (engine::Camera* camera = targetCamera.Get();
            camera && camera->targetTexture.Get() == item.SourceTexture()) {
            camera->targetTexture.Reset();
            camera->SetEnabled(false);
        }
    }
}

void UI3DController::AsyncLoadModelAsset(const std::string& name) {
    if (resourceRequest)
        return;
    resourceRequest = engine::Assets::LoadAsync<engine::GameObject>(ModelPath(name));
}

void UI3DController::DropPendingItem() {
    // The entry is removed first, since it is found through pendingItem. With pendingItem and the
    // request both cleared, the next Update picks a new front item.
    Remove(pendingLoadItems, pendingItem.Get());
    pendingItem.Reset();
    resourceRequest.reset();
}

void UI3DController::AsyncLoadModelAssetFinish() {
    // Each way out of this method drops the pending item, so a failed load cannot block the queue.
    // The failed item leaves the queue too and is not tried again.
    const engine::GameObject* loaded =
        resourceRequest ? resourceRequest->GetAsset<engine::GameObject>() : nullptr;
    UI3DModelItem* item = pendingItem.Get();
    if (!item) {
        // Destroyed while its model loaded: nothing to show it in.
        DropPendingItem();
        return;
    }
    if (!loaded) {
        engine::Log::Error(core::Format("Failed to load the model \"{0}\" of {1}",
                                        resourceRequest ? resourceRequest->Path() : std::string(),
                                        item->GetGameObject().Name()),
                           this);
        DropPendingItem();
        return;
    }
    engine::GameObject& model = InstantiateAtOrigin(*loaded, itemParent->GetTransform());
    item->targetItem = engine::Ref<engine::GameObject>(&model);
    // Hidden until its turn: the models share one parent and one camera, and RefreshItem shows one
    // at a time.
    model.SetActive(false);
    item->isDirty = true;
    itemList.emplace_back(item);
    DropPendingItem();
    engine::Assets::UnloadUnusedAssets();
}

void UI3DController::Update() {
    // Both must be empty before another item is picked. If the pending item is destroyed during
    // its load, the request still blocks the choice, so the finished model is never given to a
    // different item.
    if (!resourceRequest && !pendingItem) {
        std::erase_if(pendingLoadItems, [](const engine::Ref<UI3DModelItem>& e) { return !e; });
        if (!pendingLoadItems.empty())
            pendingItem = pendingLoadItems.front();
    }
    // An item without a name holds the queue until it gets one.
    if (!resourceRequest && pendingItem && !pendingItem->prefabName.empty() &&
        missing_.Check(static_cast<bool>(itemParent), *this, "itemParent"))
        AsyncLoadModelAsset(pendingItem->prefabName);
    // Checked in the same update that may have started the load, so a request that is done at once
    // is placed without waiting a frame.
    if (resourceRequest && resourceRequest->IsDone())
        AsyncLoadModelAssetFinish();
}

void UI3DController::LateUpdate() {
    if (!startRender || !missing_.Check(static_cast<bool>(targetCamera), *this, "targetCamera"))
        return;
    // With A, B and C all dirty, three frames render A, B, C and move them over. If A turns dirty
    // again after the first, it waits in swapItemList; the fourth frame finds itemList empty,
    // takes all three back and renders A.
    if (itemList.empty()) {
        itemList = std::move(swapItemList);
        swapItemList.clear();
    }
    const auto dirty =
        std::find_if(itemList.begin(), itemList.end(),
                     [](const engine::Ref<UI3DModelItem>& e) { return e && e->isDirty; });
    if (dirty == itemList.end())
        return;
    // A copy, because the entry is erased from itemList below while the Ref is still needed for
    // swapItemList.
    const engine::Ref<UI3DModelItem> item = *dirty;
    RefreshItem(*item);
    itemList.erase(std::find(itemList.begin(), itemList.end(), item));
    swapItemList.push_back(item);
}

void UI3DController::RefreshItem(UI3DModelItem& item) {
    if (!Contains(itemList, item) ||
        !missing_.Check(static_cast<bool>(targetCamera), *this, "targetCamera"))
        return;
    // Hiding comes before showing: when the same item is rendered twice in a row, the opposite
    // order would leave its model hidden.
    if (UI3DModelItem* previous = preRenderItem.Get())
        if (engine::GameObject* model = previous->targetItem.Get())
            model->SetActive(false);
    engine::Camera& camera = *targetCamera;
    camera.targetTexture = engine::Ref<engine::RenderTexture>(item.SourceTexture());
    if (!camera.GetGameObject().ActiveSelf())
        camera.GetGameObject().SetActive(true);
    // A destroyed item's texture turned the camera off.
    camera.SetEnabled(true);
    item.isDirty = false;
    if (engine::GameObject* model = item.targetItem.Get())
        model->SetActive(true);
    preRenderItem = engine::Ref<UI3DModelItem>(&item);
}

}  // namespace ui
