#pragma once

namespace engine {
class GameObject;
}

namespace ui {

// An effect instance that can be ended at once.
class IDynamicGroupElement {
public:
    virtual ~IDynamicGroupElement() = default;
    virtual void Kill() = 0;
};

// A pool an instance goes back to.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual void SetFreeObject(engine::GameObject* instance) = 0;
    virtual engine::GameObject* GetFreeObject(engine::GameObject* prefab) = 0;
};

// An instance that knows its pool and is started by it.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual IObjectPool* Pool() const = 0;
    virtual void SetPool(IObjectPool* pool) = 0;
    virtual void InitInstance() = 0;
};

// A component that recycles its own object instead of being destroyed when it is handed to
// an ObjectPool it does not come from.
class IRecyclableInstance {
public:
    virtual ~IRecyclableInstance() = default;
    virtual void ActiveInstance() = 0;
    virtual void DeActiveInstance() = 0;
    virtual engine::GameObject* RecyclableObject() const = 0;
};

}  // namespace ui
