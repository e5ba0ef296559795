#include "engine/object/ComponentClass.h"

#include <map>
#include <memory>
#include <typeindex>

#include "engine/object/Component.h"

namespace engine {

namespace {

// One record per concrete class for the whole run: classes do not change between engines.
// Never destroyed, so that components outliving the static objects at exit still find it.
std::map<std::type_index, std::unique_ptr<ComponentClass>>& Classes() {
    static auto* classes = new std::map<std::type_index, std::unique_ptr<ComponentClass>>();
    return *classes;
}

}  // namespace

const ComponentClass& ComponentClass::Of(const Component& component) {
    if (!component.class_) {
        auto& slot = Classes()[std::type_index(typeid(component))];
        if (!slot)
            slot = std::make_unique<ComponentClass>(typeid(component));
        component.class_ = slot.get();
    }
    return *component.class_;
}

int ComponentClass::NextKey() {
    static int next = 0;
    return next++;
}

bool ComponentClass::Learn(int key, Component& component, bool (*casts)(Component&)) const {
    const bool is = casts(component);
    if (answers_.size() <= static_cast<std::size_t>(key))
        answers_.resize(static_cast<std::size_t>(key) + 1, 0);
    answers_[static_cast<std::size_t>(key)] = is ? 1 : -1;
    return is;
}

}  // namespace engine
