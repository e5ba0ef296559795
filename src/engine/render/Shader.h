#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"

namespace engine {

// A shader, known by name ("Standard", "Hidden/Grayscale"). Headless there is no GPU code
// behind it: every non-empty name finds a shader, the same object each time, kept for the
// whole run. The desktop front end maps the names to its programs.
//
// Global shader values are shared by every material (world bending, for instance); they
// belong to the engine instance and start empty after Engine::Reset.
class Shader final : public Object {
public:
    explicit Shader(std::string name) : Object(std::move(name)) {}

    // The shader of that name, or nullptr (with a warning) for an empty name.
    static Shader* Find(std::string_view name);

    // A stable number for a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    // Zero when never set.
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(std::string_view name) {
        return GetGlobalVector(PropertyToID(name));
    }
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static Color GetGlobalColor(std::string_view name);
    // Whether a global of that name was set since the engine started.
    static bool HasGlobal(std::string_view name);
};

}  // namespace engine
