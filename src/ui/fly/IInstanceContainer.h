#pragma once

namespace engine {
class GameObject;
}

namespace ui {

// An owner that takes a view fly item back when it has arrived (a pool of such items).
class IInstanceContainer {
public:
    virtual ~IInstanceContainer() = default;
    virtual void Recycle(engine::GameObject& instance) = 0;
};

}  // namespace ui
