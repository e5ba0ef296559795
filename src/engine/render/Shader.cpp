/*
 * Keeps shader state with two different lifetimes. Shaders and property ids sit in one
 * process-wide table behind a mutex, while global values belong to the engine instance, are keyed
 * by property id and are read and written without a lock here. Access by name goes through
 * PropertyToID first, so even asking about an unset global gives its name an id.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

struct ShaderTable {
    std::mutex mutex;
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int, std::less<>> ids;
    std::deque<std::string> names;  // a deque keeps PropertyName references valid
};

ShaderTable& Table() {
    static ShaderTable table;
    return table;
}

// Globals live with the engine instance; vectors, floats and colours share one store as
// the GPU does (a float is a vector's x).
struct ShaderGlobals {
    std::unordered_map<int, Vector4> values;
};

ShaderGlobals& Globals() {
    return Engine::Get().Local<ShaderGlobals>();
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
    if (name.empty()) {
        Log::Warning("Shader::Find: no shader has an empty name");
        return nullptr;
    }
    auto& table = Table();
    // Search and insertion share one lock, so two threads asking for a new name cannot create two
    // shaders.
    std::lock_guard lock(table.mutex);
    auto it = table.shaders.find(name);
    if (it == table.shaders.end())
        it = table.shaders.emplace(std::string(name), std::make_unique<Shader>(std::string(name)))
                 .first;
    return it->second.get();
}

int Shader::PropertyToID(std::string_view name) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.ids.find(name);
    if (it != table.ids.end())
        return it->second;
    // An id is the name's index in the deque: the first name gets 0, the next 1. PropertyName
    // depends on names being appended and never removed.
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    // Static because a reference to it is returned for an id out of range.
    static const std::string none;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    if (id < 0 || id >= static_cast<int>(table.names.size()))
        return none;
    // The reference is used after the lock is released, which works because stored names are
    // neither changed nor moved.
    return table.names[static_cast<size_t>(id)];
}

void Shader::SetGlobalVector(int id, const Vector4& value) {
    Globals().values[id] = value;
}

Vector4 Shader::GetGlobalVector(int id) {
    auto& values = Globals().values;
    auto it = values.find(id);
    return it == values.end() ? Vector4::Zero() : it->second;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    // Replaces the whole vector: a colour (1, 0.5, 0, 1) followed by a float 0.2 under the same
    // name leaves (0.2, 0, 0, 0).
    SetGlobalVector(name, Vector4(value, 0, 0, 0));
}

float Shader::GetGlobalFloat(std::string_view name) {
    return GetGlobalVector(name).x;
}

void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    SetGlobalVector(name, Vector4(value.r, value.g, value.b, value.a));
}

Color Shader::GetGlobalColor(std::string_view name) {
    const Vector4 v = GetGlobalVector(name);
    return Color(v.x, v.y, v.z, v.w);
}

bool Shader::HasGlobal(std::string_view name) {
    // Tests for an entry, not its value, so a global set to zero still counts.
    return Globals().values.count(PropertyToID(name)) > 0;
}

}  // namespace engine
