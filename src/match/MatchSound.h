#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace match {

// The match's effects through the scene's audio manager (none: silence).
void PlayMatchSound(std::string_view name);
// A sound that may overlap itself, owned by `owner` (the coins).
void PlayMatchMultipleSound(std::string_view name, engine::Object* owner);

}  // namespace match
