#pragma once

#include <functional>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Component;
class GameObject;
class Object;

// Runs the component callbacks: activation and deactivation, destruction, and the
// per-frame phases. Callbacks that throw are logged and abandoned.
class Lifecycle {
public:
    // Brings every component of the subtree in line with its object's active state and its
    // own enabled flag: Awake the first time the object is active, then OnEnable/OnDisable.
    static void Reconcile(GameObject& root);
    static void Reconcile(Component& component);

    static void Destroy(Object& object);  // at the end of the frame
    static void DestroyImmediate(Object& object);
    static void ProcessPendingDestroys();
    // Whether Destroy was called on the object or one of its ancestors (or on the component).
    static bool IsDestroyPending(const GameObject& object);
    static bool IsDestroyPending(const Component& component);

    enum class Phase { Start, FixedUpdate, Update, LateUpdate, GUI };
    static void RunPhase(Phase phase);
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();

    // Components of active objects in scene order, sorted by execution order. Kept between
    // calls until something changes the hierarchy or an enabled state.
    static const std::vector<Ref<Component>>& ActiveComponents();
    // Called by everything that changes which components run, or their order.
    static void MarkChanged();

    // Runs one callback of a component, logging whatever it throws.
    static void Guard(Component& component, const std::function<void()>& call);

private:
    static void DestroyGameObjectNow(GameObject& object);
    static void DestroyComponentNow(Component& component);
};

}  // namespace engine
