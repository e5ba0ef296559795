#pragma once

#include <cstdint>
#include <deque>
#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// Recycles the views of one template: released views wait inactive under the pool's
// object (at most `poolCapacity` of them, the rest are destroyed) and are handed out
// again oldest first. `preloadCount` views are made when the pool wakes. Registered as
// "ViewPool".
class ViewPool : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemPrefab;
    int32_t preloadCount = 0;
    int32_t poolCapacity = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("itemPrefab", &ViewPool::itemPrefab),
                               engine::Field("preloadCount", &ViewPool::preloadCount),
                               engine::Field("poolCapacity", &ViewPool::poolCapacity));
    }

    void Awake() override;

    // The oldest free view, activated; else a new instance of the template (active as the
    // template is; the caller places it). nullptr without a template.
    engine::GameObject* GetViewItem();
    // Queues the view (deactivated, under the pool) while fewer than `poolCapacity` wait;
    // destroys it otherwise.
    void ReleaseViewItem(engine::GameObject& view);
    // Names a view "<template>(Cached)".
    void ResetName(engine::GameObject& view) const;

    int32_t FreeCount() const { return static_cast<int32_t>(freeObjects_.size()); }

private:
    engine::GameObject* MakeView();

    std::deque<engine::Ref<engine::GameObject>> freeObjects_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ViewPool, "Vorrel.DataBinding.ViewPool");
