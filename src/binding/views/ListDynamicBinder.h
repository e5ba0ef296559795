#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding/BindingUtility.h"
#include "binding/views/IDynamicViewFactory.h"
#include "binding/views/ListDynamicBinding.h"
#include "binding/views/ViewPool.h"
#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace binding {

// A virtualised list on a scroll view: rows of `itemPrefab` (whose root carries a data
// context), `itemSize` apart along one axis, exist only for the indices the viewport
// shows of the list at `path` (empty: the data context's source itself). Scrolling marks
// it dirty; after the frame's other late updates it brings the rows in line and lays them
// out, so scroll events cost at most one update a frame. Released rows go back to the
// template's view pool (`usePool`) or wait in a queue of its own.
//
// Needs a ScrollRect on its object (else it logs "Require ScrollRect Component" and does
// nothing). A row size that is not positive, or a scroll position that is not finite,
// logs an error and shows no rows. Registered as "ListDynamicBinder".
class ListDynamicBinder : public engine::Component, public IDynamicViewFactory {
public:
    enum class ScrollViewType : int32_t { Horizontal = 0, Vertical = 1 };

    std::string path;
    engine::Ref<engine::GameObject> itemPrefab;
    float itemSize = 0.0f;
    ScrollViewType viewType = ScrollViewType::Horizontal;
    bool usePool = false;

    static constexpr auto DeclaredFields() {
        using B = ListDynamicBinder;
        return std::make_tuple(
            engine::Field("path", &B::path), engine::Field("itemPrefab", &B::itemPrefab),
            engine::Field("itemSize", &B::itemSize), engine::Field("viewType", &B::viewType),
            engine::Field("usePool", &B::usePool));
    }

    engine::GameObject* CreateViewItem() override;
    void ReleaseViewItem(engine::GameObject& view) override;
    // The indices whose rows the viewport shows, from the content's anchored position.
    const std::vector<int>& GetDynamicList() override;
    // Sizes the content to the whole list and places every row at its index.
    void RefreshView() override;

    // Made on the second frame (null before, and for ever without a scroll view).
    const std::shared_ptr<ListDynamicBinding>& GetBinding() const { return binding_; }

    // After every other component's LateUpdate (the scroll view reports movement there).
    int ExecutionOrder() const override { return 10000; }
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine SetUp();
    bool Vertical() const { return viewType == ScrollViewType::Vertical; }

    std::shared_ptr<ListDynamicBinding> binding_;
    DataContextRef dataContext_;
    engine::Ref<ViewPool> viewPool_;
    engine::Ref<engine::ScrollRect> scrollRect_;
    engine::Ref<engine::RectTransform> content_;
    std::vector<int> indexList_;
    std::deque<engine::Ref<engine::GameObject>> cachedViewQueue_;
    bool dirtyFlag_ = false;
};

ENGINE_ENUM(ListDynamicBinder::ScrollViewType, Horizontal, Vertical)

}  // namespace binding

CORE_TYPE_NAME(binding::ListDynamicBinder, "Vorrel.DataBinding.ListDynamicBinder");
CORE_TYPE_NAME(binding::ListDynamicBinder::ScrollViewType,
               "Vorrel.DataBinding.ListDynamicBinder.ScrollViewType");
