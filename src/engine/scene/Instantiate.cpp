#include "engine/scene/Instantiate.h"

#include <functional>
#include <stdexcept>

#include "engine/fields/FieldCopy.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

struct PendingCopy {
    const ComponentType* type;
    Component* target;
    const Component* source;
};

void CopyTransform(const Transform& from, Transform& to) {
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    auto* fromRect = dynamic_cast<const RectTransform*>(&from);
    auto* toRect = dynamic_cast<RectTransform*>(&to);
    if (fromRect && toRect) {
        toRect->SetAnchorMin(fromRect->AnchorMin());
        toRect->SetAnchorMax(fromRect->AnchorMax());
        toRect->SetSizeDelta(fromRect->SizeDelta());
        toRect->SetPivot(fromRect->Pivot());
        // The anchor and pivot setters keep the anchored position, which moves the copy
        // when its anchors differ from the new object's: the local position places it.
        toRect->SetLocalPosition(from.LocalPosition());
    }
}

GameObject& CopyNode(const GameObject& original, Scene& scene, Transform* parent, CopyMap& map,
                     std::vector<PendingCopy>& pending) {
    const bool rect = original.GetRectTransform() != nullptr;
    GameObject& copy = Engine::Get().Objects().Create(original.Name(), rect, scene);
    if (parent)
        copy.GetTransform().SetParent(parent, false);
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetActive(original.ActiveSelf());
    CopyTransform(original.GetTransform(), copy.GetTransform());
    map.Add(original, copy);
    map.Add(original.GetTransform(), copy.GetTransform());

    const auto& components = original.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const Component& source = *components[i];
        const ComponentType* type = ComponentRegistry::FindExact(source);
        if (!type || !type->create) {
            Log::Error("Cannot copy a component of unregistered type " + source.TypeName() +
                           " on \"" + original.Name() + "\"",
                       &original);
            continue;
        }
        std::unique_ptr<Component> made = type->create();
        made->SetEnabled(source.Enabled());
        Component& added = copy.AddComponent(std::move(made));
        map.Add(source, added);
        pending.push_back({type, &added, &source});
    }
    for (Transform* child : original.GetTransform().Children())
        CopyNode(child->GetGameObject(), scene, &copy.GetTransform(), map, pending);
    return copy;
}

}  // namespace

namespace detail {

GameObject& CopyTree(const GameObject& original, Scene& scene, CopyMap& map) {
    std::vector<PendingCopy> pending;
    GameObject& root = CopyNode(original, scene, nullptr, map, pending);
    // Fields last, once every copy exists, so references can be mapped.
    for (auto& p : pending)
        p.type->copyFields(*p.target, *p.source, map);
    return root;
}

}  // namespace detail

namespace {

// Builds the copy among the templates, which never wake, so no callback sees a half-made
// copy; then places it, which wakes it.
GameObject& CopyAndPlace(const GameObject& original, Transform* parent, bool worldPositionStays,
                         CopyMap& map, const std::function<void()>& beforePlacing) {
    SceneManager& scenes = Engine::Get().Scenes();
    GameObject& copy = detail::CopyTree(original, scenes.TemplateScene(), map);
    if (beforePlacing)
        beforePlacing();
    if (parent) {
        copy.GetTransform().SetParent(parent, worldPositionStays);
    } else {
        copy.MoveToScene(scenes.ActiveScene());
    }
    return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CopyMap map;
    return CopyAndPlace(original, parent, worldPositionStays, map, nullptr);
}

namespace detail {

Component& InstantiateFor(const Component& component, Transform* parent, bool worldPositionStays) {
    if (!dynamic_cast<const Transform*>(&component)) {
        const ComponentType* type = ComponentRegistry::FindExact(component);
        if (!type || !type->create)
            throw std::invalid_argument("Instantiate: a component of unregistered type " +
                                        component.TypeName() + " has no copy");
    }
    CopyMap map;
    Ref<Component> found;
    // Found by the original itself: components that are not copied shift the positions.
    CopyAndPlace(component.GetGameObject(), parent, worldPositionStays, map,
                 [&] { found = Ref<Component>(dynamic_cast<Component*>(map.Find(&component))); });
    if (!found)
        throw std::logic_error("Instantiate: the copy of " + component.TypeName() +
                               " was destroyed while it woke");
    return *found;
}

}  // namespace detail

}  // namespace engine
