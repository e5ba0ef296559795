#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding/BindingUtility.h"
#include "binding/IDataContext.h"
#include "binding/views/CollectionBinding.h"
#include "binding/views/IViewFactory.h"
#include "binding/views/ViewPool.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/fly/CollectionFlyItem.h"

namespace ui {

// A collection binder whose item views fly into slots: every new view (a CollectionFlyItem,
// made inactive under `container`) is queued. With `useQueue` one item starts at a time, the
// next once the current one reports FlyDown, each to the next slot of `flyConfig`; without
// it all queued items start in one frame, the i-th to slot i, after the slots beyond the
// queue are hidden and the layout group is rebuilt. Releasing any view empties the queue
// and starts the slots again at 0. An item beyond the last slot is shown where it stands.
class CollectionFlyBinder : public engine::Component, public binding::IViewFactory {
public:
    std::string collectionPath;
    std::vector<engine::Ref<engine::Transform>> flyConfig;
    engine::Ref<CollectionFlyItem> viewTemplate;
    engine::Ref<engine::Transform> container;
    bool useQueue = false;
    bool usePool = false;
    engine::Ref<engine::LayoutGroup> layoutGroup;

    static constexpr auto DeclaredFields() {
        using B = CollectionFlyBinder;
        return std::make_tuple(
            engine::Field("collectionPath", &B::collectionPath),
            engine::Field("flyConfig", &B::flyConfig),
            engine::Field("viewTemplate", &B::viewTemplate),
            engine::Field("container", &B::container), engine::Field("useQueue", &B::useQueue),
            engine::Field("usePool", &B::usePool), engine::Field("layoutGroup", &B::layoutGroup));
    }

    engine::GameObject* CreateViewItem() override;
    void ReleaseViewItem(engine::GameObject& view) override;

    int32_t CurrentIndex() const { return currentIndex_; }
    size_t QueuedCount() const { return flyItems_.size(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartNextQueued();
    void StartAllQueued();
    // Shows the item and sends it to slot `index`; beyond the last slot it stays where it
    // stands (with a warning). Whether it flies.
    bool Launch(CollectionFlyItem& item, size_t index);

    std::shared_ptr<binding::CollectionBinding> collectionBinding_;
    std::vector<binding::IDataContext::BindingPointer> bindingList_;
    binding::DataContextRef dataContext_;
    engine::Ref<binding::ViewPool> viewPool_;
    std::deque<engine::Ref<CollectionFlyItem>> flyItems_;
    bool addFlyItemFlag_ = false;
    engine::Ref<CollectionFlyItem> currentFlyItem_;
    int32_t currentIndex_ = 0;
};

}  // namespace ui

CORE_TYPE_NAME(ui::CollectionFlyBinder, "Vorrel.DataBinding.CollectionFlyBinder");
