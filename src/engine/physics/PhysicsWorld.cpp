#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/time/Time.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Get().Local<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::Get().FindLocal<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() {
    fixedStep_ = Engine::Get().AfterFixedStep().Subscribe([this] { Step(Time::DeltaTime()); });
}

void PhysicsWorld::Add(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    std::erase(colliders_, &collider);
    // End the collider's pairs now, while it still exists to be named in the exit.
    std::vector<Ref<Collider>> others;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a == &collider || p.b == &collider) {
            others.push_back(p.a == &collider ? p.b : p.a);
            return true;
        }
        return false;
    });
    for (auto& other : others) {
        Collider* o = other.Get();
        if (o && CanReceive(*o) &&
            std::find(colliders_.begin(), colliders_.end(), o) != colliders_.end())
            Send(*o, collider, &Component::OnTriggerExit, 0);
    }
}

void PhysicsWorld::Add(RigidBody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end())
        bodies_.push_back(&body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(bodies_, &body);
}

bool PhysicsWorld::IsWall(const Collider& collider) const {
    return !collider.IsTrigger() && !collider.IsMover() && collider.CompareTag(wallTag_);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    const std::pair<int, int> key = std::minmax(layerA, layerB);
    if (ignore)
        ignoredLayers_.insert(key);
    else
        ignoredLayers_.erase(key);
}

bool PhysicsWorld::LayersInteract(int layerA, int layerB) const {
    return ignoredLayers_.empty() ||
           !ignoredLayers_.contains(std::pair<int, int>(std::minmax(layerA, layerB)));
}

uint64_t PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
    uint32_t low = static_cast<uint32_t>(a.InstanceId());
    uint32_t high = static_cast<uint32_t>(b.InstanceId());
    if (low > high)
        std::swap(low, high);
    return (static_cast<uint64_t>(low) << 32) | high;
}

bool PhysicsWorld::HasPair(uint64_t key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key;
}

bool PhysicsWorld::CanReceive(const Collider& collider) const {
    const GameObject& go = collider.GetGameObject();
    return go.ActiveInHierarchy() && !Lifecycle::IsDestroyPending(go);
}

void PhysicsWorld::Send(Collider& self, Collider& other, TriggerHook hook, uint64_t pair) {
    auto& lists = receiverLists_;
    if (lists.size() <= sendDepth_)
        lists.resize(sendDepth_ + 1);
    std::vector<Ref<Component>>& targets = lists[sendDepth_];
    for (auto& c : self.GetGameObject().Components())
        if (c->IsActiveAndEnabled())
            targets.emplace_back(c.get());
    ++sendDepth_;
    Ref<Collider> otherRef(other);
    for (auto& target : targets) {
        if (!otherRef || (pair != 0 && !HasPair(pair)))
            break;
        Component* c = target.Get();
        if (!c || !c->IsActiveAndEnabled())
            continue;
        // One captured pointer keeps the callback within std::function's inline storage.
        struct Call {
            Component* target;
            TriggerHook hook;
            Collider* other;
        } call{c, hook, otherRef.Get()};
        Lifecycle::Guard(*c, [&call] { (call.target->*call.hook)(*call.other); });
    }
    --sendDepth_;
    lists[sendDepth_].clear();
}

void PhysicsWorld::FindOverlaps(std::vector<Pair>& out) {
    entries_.clear();
    // The objects that carry an enabled rigid body, to find each collider's body by walking
    // up its ancestors.
    bodyObjects_.clear();
    for (RigidBody* body : bodies_)
        bodyObjects_.push_back(&body->GetGameObject());
    auto bodyOf = [&](const GameObject& go) -> const void* {
        for (const Transform* t = &go.GetTransform(); t; t = t->Parent())
            if (std::find(bodyObjects_.begin(), bodyObjects_.end(), &t->GetGameObject()) !=
                bodyObjects_.end())
                return &t->GetGameObject();
        return &go;
    };
    for (Collider* c : colliders_) {
        if (Lifecycle::IsDestroyPending(c->GetGameObject()))
            continue;
        Entry e;
        e.collider = c;
        e.shape = c->WorldShape();
        e.min = e.shape.BoundsMin();
        e.max = e.shape.BoundsMax();
        e.body = bodyOf(c->GetGameObject());
        e.trigger = c->IsTrigger();
        e.layer = c->Layer();
        entries_.push_back(e);
    }
    // Sweep along x: only shapes whose x ranges overlap are compared.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.min.x < b.min.x; });
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        for (size_t j = i + 1; j < entries_.size() && entries_[j].min.x <= a.max.x; ++j) {
            const Entry& b = entries_[j];
            if (!(a.trigger || b.trigger) || a.body == b.body)
                continue;
            if (b.min.y > a.max.y || b.max.y < a.min.y)
                continue;
            if (!LayersInteract(a.layer, b.layer) || !Overlaps(a.shape, b.shape))
                continue;
            const bool aFirst = a.collider->InstanceId() < b.collider->InstanceId();
            Collider* first = aFirst ? a.collider : b.collider;
            Collider* second = aFirst ? b.collider : a.collider;
            out.push_back({KeyOf(*first, *second), Ref<Collider>(first), Ref<Collider>(second)});
        }
    }
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::Step(float dt) {
    for (RigidBody* body : std::vector<RigidBody*>(bodies_))
        body->Integrate(dt);

    std::vector<Pair> current;
    FindOverlaps(current);

    // Pairs that ended, and which of the current ones are new.
    std::vector<Pair> ended;
    std::vector<bool> entered(current.size(), false);
    {
        size_t i = 0, j = 0;
        while (i < pairs_.size() || j < current.size()) {
            if (j == current.size() || (i < pairs_.size() && pairs_[i].key < current[j].key)) {
                ended.push_back(pairs_[i++]);
            } else if (i == pairs_.size() || current[j].key < pairs_[i].key) {
                entered[j++] = true;
            } else {
                ++i;
                ++j;
            }
        }
    }
    pairs_ = current;

    // Callbacks may disable or destroy colliders: every delivery checks again that both
    // sides exist and, for enter and stay, that the pair still stands.
    for (Pair& p : ended) {
        if (p.a && p.b && CanReceive(*p.a))
            Send(*p.a, *p.b, &Component::OnTriggerExit, 0);
        if (p.a && p.b && CanReceive(*p.b))
            Send(*p.b, *p.a, &Component::OnTriggerExit, 0);
    }
    auto deliver = [&](Pair& p, TriggerHook hook) {
        if (p.a && p.b && HasPair(p.key) && CanReceive(*p.a))
            Send(*p.a, *p.b, hook, p.key);
        if (p.a && p.b && HasPair(p.key) && CanReceive(*p.b))
            Send(*p.b, *p.a, hook, p.key);
    };
    for (size_t k = 0; k < current.size(); ++k) {
        if (entered[k])
            deliver(current[k], &Component::OnTriggerEnter);
        deliver(current[k], &Component::OnTriggerStay);
    }
}

}  // namespace engine
