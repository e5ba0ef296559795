#include "engine/runtime/Lifecycle.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

// Objects and components marked by Destroy, destroyed at the end of the frame.
std::vector<Ref<Object>>& PendingDestroys() {
    static std::vector<Ref<Object>> pending;
    return pending;
}

struct ActiveList {
    std::vector<Ref<Component>> components;
    bool stale = true;
};

ActiveList& Active() {
    static ActiveList list;
    return list;
}

// Depth first from a root, skipping inactive and dying subtrees.
void CollectActive(GameObject& go, std::vector<Ref<Component>>& out) {
    if (!go.ActiveSelf() || Lifecycle::IsDestroyPending(go))
        return;
    for (auto& c : go.Components())
        if (c->IsActiveAndEnabled())
            out.emplace_back(c.get());
    for (Transform* child : go.GetTransform().Children())
        CollectActive(child->GetGameObject(), out);
}

}  // namespace

void Lifecycle::Guard(Component& component, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e, &component);
    } catch (...) {
        Log::Error("A callback threw a value that is not an exception", &component);
    }
}

bool Lifecycle::IsDestroyPending(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject().destroyPending_)
            return true;
    return false;
}

bool Lifecycle::IsDestroyPending(const Component& component) {
    return component.destroyPending_ || IsDestroyPending(component.GetGameObject());
}

void Lifecycle::Reconcile(GameObject& root) {
    std::vector<Ref<GameObject>> objects;
    for (GameObject* go : root.Subtree())
        objects.emplace_back(go);
    for (auto& object : objects) {
        if (!object)
            continue;
        std::vector<Ref<Component>> components;
        for (auto& c : object->Components())
            components.emplace_back(c.get());
        for (auto& c : components)
            if (c)
                Reconcile(*c);
    }
}

void Lifecycle::Reconcile(Component& c) {
    if (c.destroyPending_ || !c.IsAlive())
        return;
    Ref<Component> self(&c);
    GameObject& go = c.GetGameObject();
    auto objectActive = [&] { return go.ActiveInHierarchy() && !IsDestroyPending(go); };

    if (objectActive() && !c.awoken_) {
        c.awoken_ = true;
        Guard(c, [&] { c.Awake(); });
        if (!self || c.destroyPending_)
            return;
    }
    const bool wanted = objectActive() && c.enabled_;
    if (wanted != c.enabledState_)
        MarkChanged();
    if (wanted && !c.enabledState_) {
        c.enabledState_ = true;
        Guard(c, [&] { c.OnEnable(); });
    } else if (!wanted && c.enabledState_) {
        c.enabledState_ = false;
        Guard(c, [&] { c.OnDisable(); });
        if (!self)
            return;
        c.ReleaseOwned(ReleaseOn::Disable);
    }
    if (self && !objectActive())
        Engine::Get().Routines().StopAll(c);
}

void Lifecycle::Destroy(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroyPending_)
            return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A transform cannot be destroyed on its own; destroy its object instead", c);
            return;
        }
        if (c->destroyPending_)
            return;
        c->destroyPending_ = true;
    } else {
        return;  // assets are released by their caches
    }
    if (!Engine::Get().InFrame()) {
        DestroyImmediate(object);
        return;
    }
    PendingDestroys().emplace_back(&object);
}

void Lifecycle::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A transform cannot be destroyed on its own; destroy its object instead", c);
            return;
        }
        DestroyComponentNow(*c);
    }
}

void Lifecycle::ProcessPendingDestroys() {
    // Destroy callbacks may destroy more objects: keep going until nothing is left.
    while (!PendingDestroys().empty()) {
        auto batch = std::move(PendingDestroys());
        PendingDestroys().clear();
        for (auto& object : batch)
            if (object)
                DestroyImmediate(*object);
    }
}

void Lifecycle::DestroyGameObjectNow(GameObject& root) {
    MarkChanged();
    Ref<GameObject> rootRef(&root);
    root.destroyPending_ = true;
    std::vector<Ref<Component>> components;
    for (GameObject* go : root.Subtree())
        for (auto& c : go->Components())
            components.emplace_back(c.get());

    for (auto& c : components) {
        if (c && c->enabledState_) {
            c->enabledState_ = false;
            Guard(*c, [&] { c->OnDisable(); });
        }
    }
    for (auto& c : components) {
        if (c && c->awoken_)
            Guard(*c, [&] { c->OnDestroy(); });
    }
    if (!rootRef)
        return;
    for (GameObject* go : root.Subtree()) {
        for (auto& c : go->Components()) {
            c->ReleaseOwned(ReleaseOn::Destroy);
            Engine::Get().Routines().StopAll(*c);
        }
    }
    Engine::Get().Objects().Erase(root);
}

void Lifecycle::DestroyComponentNow(Component& c) {
    MarkChanged();
    Ref<Component> self(&c);
    c.destroyPending_ = true;
    if (c.enabledState_) {
        c.enabledState_ = false;
        Guard(c, [&] { c.OnDisable(); });
    }
    if (self && c.awoken_)
        Guard(c, [&] { c.OnDestroy(); });
    if (!self)
        return;
    c.ReleaseOwned(ReleaseOn::Destroy);
    Engine::Get().Routines().StopAll(c);
    auto& list = c.GetGameObject().components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }),
               list.end());
}

void Lifecycle::MarkChanged() {
    Active().stale = true;
}

const std::vector<Ref<Component>>& Lifecycle::ActiveComponents() {
    ActiveList& list = Active();
    if (!list.stale)
        return list.components;
    list.components.clear();
    for (Scene* scene : Engine::Get().Scenes().UpdateOrder())
        for (Transform* root : scene->Roots())
            CollectActive(root->GetGameObject(), list.components);
    std::stable_sort(list.components.begin(), list.components.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) {
                         return a.Get()->ExecutionOrder() < b.Get()->ExecutionOrder();
                     });
    list.stale = false;
    return list.components;
}

void Lifecycle::RunPhase(Phase phase) {
    // A copy: callbacks may change the list.
    const std::vector<Ref<Component>> components = ActiveComponents();
    for (auto& ref : components) {
        Component* c = ref.Get();
        // Earlier callbacks of this phase may have disabled or destroyed it.
        if (!c || !c->enabledState_ || c->destroyPending_ || IsDestroyPending(c->GetGameObject()))
            continue;
        if (phase == Phase::Start) {
            if (c->started_)
                continue;
            c->started_ = true;
            Guard(*c, [&] { c->Start(); });
            continue;
        }
        if (!c->started_)
            continue;
        switch (phase) {
            case Phase::FixedUpdate:
                Guard(*c, [&] { c->FixedUpdate(); });
                break;
            case Phase::Update:
                Guard(*c, [&] { c->Update(); });
                break;
            case Phase::LateUpdate:
                Guard(*c, [&] { c->LateUpdate(); });
                break;
            case Phase::GUI:
                Guard(*c, [&] { c->OnGUI(); });
                break;
            case Phase::Start:
                break;
        }
    }
}

void Lifecycle::SendApplicationPause(bool paused) {
    const std::vector<Ref<Component>> components = ActiveComponents();
    for (auto& ref : components)
        if (ref)
            Guard(*ref, [&] { ref->OnApplicationPause(paused); });
}

void Lifecycle::SendApplicationQuit() {
    const std::vector<Ref<Component>> components = ActiveComponents();
    for (auto& ref : components)
        if (ref)
            Guard(*ref, [&] { ref->OnApplicationQuit(); });
}

}  // namespace engine
