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
struct PendingDestroys {
    std::vector<Ref<Object>> objects;
};

// The components that run in the frame phases, in scene order sorted stably by execution
// order. Kept between frames and changed in small steps where it can be:
//   - a component that is disabled or destroyed leaves a stale entry behind (its serial no
//     longer matches), skipped by the phases and swept out later;
//   - components that start running join at the end of their order group when they belong
//     to the newest roots of the last scene (objects spawned at the root), which keeps scene
//     order; anything else (a reparented or reordered running object, a scene change) has
//     the list rebuilt from the scenes.
struct RunningList {
    struct Entry {
        Ref<Component> component;
        int order;
        uint32_t serial;
    };
    std::vector<Entry> entries;
    std::vector<Ref<Component>> joining;
    std::vector<Ref<Component>> published;  // ActiveComponents(): live entries only
    size_t staleEntries = 0;
    int iterating = 0;  // phases walking the entries: they must stay put
    bool rebuild = true;
    bool publishedStale = true;
};

RunningList& Running() {
    return Engine::Get().Local<RunningList>();
}

// Depth first from a root, skipping inactive and dying subtrees.
void CollectActive(GameObject& go, std::vector<Component*>& out) {
    if (!go.ActiveSelf() || Lifecycle::IsDestroyPending(go))
        return;
    for (auto& c : go.Components())
        if (c->IsActiveAndEnabled())
            out.push_back(c.get());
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
    return object.dyingTree_;
}

void Lifecycle::UpdateDyingMarks(GameObject& root) {
    // Depth first, parents before children: each takes its parent's mark or its own.
    for (GameObject* go : root.Subtree()) {
        Transform* parent = go->GetTransform().Parent();
        go->dyingTree_ = go->destroyPending_ || (parent && parent->GetGameObject().dyingTree_);
    }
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
    if (wanted && !c.enabledState_)
        Join(c);
    else if (!wanted && c.enabledState_)
        Leave(c);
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
        UpdateDyingMarks(*go);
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
    Engine::Get().Local<PendingDestroys>().objects.emplace_back(&object);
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
    auto& pending = Engine::Get().Local<PendingDestroys>().objects;
    while (!pending.empty()) {
        auto batch = std::move(pending);
        pending.clear();
        for (auto& object : batch)
            if (object)
                DestroyImmediate(*object);
    }
}

void Lifecycle::DestroyGameObjectNow(GameObject& root) {
    Ref<GameObject> rootRef(&root);
    root.destroyPending_ = true;
    UpdateDyingMarks(root);
    std::vector<Ref<Component>> components;
    for (GameObject* go : root.Subtree())
        for (auto& c : go->Components())
            components.emplace_back(c.get());

    for (auto& c : components) {
        if (c && c->enabledState_) {
            Leave(*c);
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
    Ref<Component> self(&c);
    c.destroyPending_ = true;
    if (c.enabledState_) {
        Leave(c);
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
    Running().rebuild = true;
}

void Lifecycle::Join(Component& c) {
    RunningList& list = Running();
    if (!list.rebuild)
        list.joining.emplace_back(&c);
}

void Lifecycle::Leave(Component& c) {
    if (!c.listed_)
        return;
    c.listed_ = false;  // its entry goes stale
    RunningList& list = Running();
    ++list.staleEntries;
    list.publishedStale = true;
}

bool Lifecycle::IsListed(const Component& c, uint32_t serial) {
    return c.listed_ && c.listSerial_ == serial && c.enabledState_;
}

bool Lifecycle::EntryRuns(const Ref<Component>& component, uint32_t serial) {
    const Component* c = component.Get();
    return c && IsListed(*c, serial);
}

void Lifecycle::List(std::vector<Component*>& components, bool insert) {
    RunningList& list = Running();
    for (Component* c : components) {
        c->listed_ = true;
        const RunningList::Entry entry{Ref<Component>(c), c->ExecutionOrder(), ++c->listSerial_};
        if (!insert) {
            list.entries.push_back(entry);
            continue;
        }
        // After every entry of the same or a lower order: a stable sort's place for it.
        auto at = std::upper_bound(
            list.entries.begin(), list.entries.end(), entry.order,
            [](int order, const RunningList::Entry& e) { return order < e.order; });
        list.entries.insert(at, entry);
    }
}

bool Lifecycle::JoinAtTheEnd() {
    RunningList& list = Running();
    // The roots of the joining components must be the newest roots of the last scene, with
    // nothing of theirs running yet: then they follow everything else in scene order.
    std::vector<GameObject*> roots;
    for (auto& ref : list.joining) {
        Component* c = ref.Get();
        if (!c || !c->enabledState_ || c->listed_)
            continue;
        GameObject* root = &c->GetGameObject().GetTransform().Root().GetGameObject();
        if (std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    }
    list.joining.clear();
    if (roots.empty())
        return true;
    const std::vector<Scene*> order = Engine::Get().Scenes().UpdateOrder();
    const std::vector<Transform*>& sceneRoots = order.back()->Roots();
    if (roots.size() > sceneRoots.size())
        return false;
    const size_t first = sceneRoots.size() - roots.size();
    for (size_t i = first; i < sceneRoots.size(); ++i)
        if (std::find(roots.begin(), roots.end(), &sceneRoots[i]->GetGameObject()) == roots.end())
            return false;
    std::vector<Component*> joined;
    for (size_t i = first; i < sceneRoots.size(); ++i)
        CollectActive(sceneRoots[i]->GetGameObject(), joined);
    for (Component* c : joined)
        if (c->listed_)
            return false;
    List(joined, true);
    return true;
}

void Lifecycle::UpdateRunningList() {
    RunningList& list = Running();
    if (list.iterating > 0)
        return;  // a phase is walking it; changes wait for the next look
    if (!list.rebuild && !list.joining.empty()) {
        list.publishedStale = true;
        if (!JoinAtTheEnd())
            list.rebuild = true;
    }
    if (list.rebuild) {
        for (auto& e : list.entries)
            if (Component* c = e.component.Get())
                c->listed_ = false;
        list.entries.clear();
        list.joining.clear();
        list.staleEntries = 0;
        std::vector<Component*> collected;
        for (Scene* scene : Engine::Get().Scenes().UpdateOrder())
            for (Transform* root : scene->Roots())
                CollectActive(root->GetGameObject(), collected);
        std::stable_sort(collected.begin(), collected.end(), [](Component* a, Component* b) {
            return a->ExecutionOrder() < b->ExecutionOrder();
        });
        List(collected, false);
        list.rebuild = false;
        list.publishedStale = true;
    } else if (list.staleEntries > 0 && list.staleEntries * 4 >= list.entries.size()) {
        std::erase_if(list.entries, [](const RunningList::Entry& e) {
            return !EntryRuns(e.component, e.serial);
        });
        list.staleEntries = 0;
    }
}

const std::vector<Ref<Component>>& Lifecycle::ActiveComponents() {
    UpdateRunningList();
    RunningList& list = Running();
    if (list.publishedStale) {
        list.published.clear();
        for (auto& e : list.entries)
            if (EntryRuns(e.component, e.serial))
                list.published.push_back(e.component);
        list.publishedStale = false;
    }
    return list.published;
}

void Lifecycle::ForEachRunning(const std::function<void(Component&)>& call) {
    UpdateRunningList();
    RunningList& list = Running();
    // Walked in place: components that join during the walk wait for the next phase, those
    // that leave are skipped.
    ++list.iterating;
    const size_t count = list.entries.size();
    try {
        for (size_t i = 0; i < count; ++i) {
            const RunningList::Entry& e = list.entries[i];
            Component* c = e.component.Get();
            if (c && IsListed(*c, e.serial) && !IsDestroyPending(*c))
                call(*c);
        }
    } catch (...) {
        --list.iterating;
        throw;
    }
    --list.iterating;
}

void Lifecycle::RunPhase(Phase phase) {
    ForEachRunning([phase](Component& component) {
        Component* c = &component;
        if (phase == Phase::Start) {
            if (c->started_)
                return;
            c->started_ = true;
            Guard(*c, [&] { c->Start(); });
            return;
        }
        if (!c->started_)
            return;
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
    });
}

void Lifecycle::SendApplicationPause(bool paused) {
    ForEachRunning([paused](Component& c) { Guard(c, [&] { c.OnApplicationPause(paused); }); });
}

void Lifecycle::SendApplicationQuit() {
    ForEachRunning([](Component& c) { Guard(c, [&] { c.OnApplicationQuit(); }); });
}

}  // namespace engine
