#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "binding/views/ViewPool.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace binding {

// The scene's view pools, found by template or by the pool object's name. When it wakes
// it becomes the instance and registers every pool of `pools`; a template or a name met a
// second time is logged as an error and keeps its first pool, and the later pools still
// register. Registered as "ViewPoolManager".
class ViewPoolManager : public engine::Component {
public:
    std::vector<engine::Ref<ViewPool>> pools;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("pools", &ViewPoolManager::pools));
    }

    // The registered manager while it lives, else the first one in the loaded scenes;
    // nullptr after the warning "Can not find ViewPoolManager instance".
    static ViewPoolManager* Instance();

    // The pool of a template, or of a pool object's name; nullptr after the warning
    // "Unregistered prefab {0}".
    ViewPool* GetPool(const engine::GameObject& itemTemplate) const;
    ViewPool* GetPool(std::string_view name) const;
    // Through the named pool; nothing when there is none.
    engine::GameObject* GetViewItem(std::string_view name) const;
    void RelaseViewItem(std::string_view name, engine::GameObject& view) const;

    void Awake() override;
    void OnDisable() override;

private:
    std::unordered_map<const engine::GameObject*, engine::Ref<ViewPool>> poolDictionary_;
    std::map<std::string, engine::Ref<ViewPool>, std::less<>> poolNameDictionary_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ViewPoolManager, "Vorrel.DataBinding.ViewPoolManager");
