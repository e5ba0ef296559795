#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

namespace ui {

// Reports the scene references a component needs but was not given. The first miss of a
// field logs one error naming the component's type and the field; later misses of the same
// field stay quiet, so a check made every frame does not flood the log.
class MissingReferences {
public:
    // True when `present`; otherwise reports "<type>.<field> is not set" and gives false.
    bool Check(bool present, const engine::Component& owner, std::string_view field);

private:
    std::vector<std::string> reported_;
};

}  // namespace ui
