#include "engine/object/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int32_t> nextInstanceId{1};
}

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), life_(std::make_shared<LifeBlock>()) {}

Object::~Object() {
    Expire();
}

}  // namespace engine
