/*
 * Keeps one process-wide table from event class to readable name, written and read under the same
 * mutex.
 */
#include "core/GameEventNames.h"

#include <mutex>
#include <unordered_map>

namespace core {

namespace {

struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::string> names;
};

// Built on first use, so names can be recorded even during static initialization.
NameTable& Names() {
    static NameTable table;
    return table;
}

}  // namespace

void detail::RememberGameEventName(std::type_index type, std::string_view name) {
    NameTable& table = Names();
    std::lock_guard lock(table.mutex);
    // The first name recorded for a class stays; later calls change nothing.
    table.names.try_emplace(type, name);
}

std::string GameEventName(const IGameEvent& event) {
    NameTable& table = Names();
    {
        std::lock_guard lock(table.mutex);
        // IGameEvent is polymorphic, so typeid gives the object's runtime class.
        if (auto it = table.names.find(typeid(event)); it != table.names.end())
            return it->second;
    }
    return detail::Demangle(typeid(event).name());
}

}  // namespace core
