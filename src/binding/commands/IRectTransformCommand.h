#pragma once

#include "core/reflection/Reflected.h"

namespace engine {
class RectTransform;
}

namespace binding {

// A command whose execution receives the rectangle of the widget that was pressed.
class IRectTransformCommand : public virtual core::Reflected {
public:
    virtual bool CanExecute() const = 0;
    virtual void Execute(engine::RectTransform* rect) = 0;
};

}  // namespace binding
