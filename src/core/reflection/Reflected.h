#pragma once

#include <memory>
#include <string>

namespace core {

class ClassInfo;

// Something whose bindable properties can be found by name. A class that declares its
// properties inside its body (DECLARE_PROPERTIES) answers with its own most-derived
// description, so a lookup through a base pointer still sees the derived class.
//
// Inherit it virtually: one object may reach it through several interfaces.
class Reflected {
public:
    virtual ~Reflected() = default;

    // The class description of the object's most-derived declared class; nullptr when no
    // class of its chain declared properties in its body.
    virtual const ClassInfo* ReflectedClass() const { return nullptr; }
};

// Root of the game's plain reference objects (item models, commands, observable
// collections, messages): they live by shared pointer, and a handle to one keeps it
// alive. Engine objects are the other root: handles to them are weak.
class PlainObject : public virtual Reflected, public std::enable_shared_from_this<PlainObject> {
public:
    // The text form of the object: its class's full name unless a class says otherwise.
    virtual std::string ToString() const;
};

}  // namespace core
