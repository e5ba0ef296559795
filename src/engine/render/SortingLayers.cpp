/*
 * Maps layer names to lasting ids and keeps the draw order apart from them, as a list of ids.
 * Changing the order therefore leaves ids held by renderers valid. One mutex guards both lists,
 * and each public call holds it for its whole run.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

struct LayerTable {
    std::mutex mutex;
    std::vector<std::string> names{"Default"};         // by id
    std::vector<int> order{SortingLayers::DefaultId};  // ids in draw order

    // The caller must hold the mutex. The id is the index in names, so names must not be
    // reordered.
    int IdOf(std::string_view name) const {
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

}  // namespace

// From a fresh table, SetOrder({"Back", "Default"}) gives "Back" id 1 and the order {1, 0}, so
// Value(1) is 0 and Value(0) is 1.
void SortingLayers::SetOrder(const std::vector<std::string>& names) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    t.order.clear();
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        t.order.push_back(DefaultId);
    for (const auto& name : names) {
        int id = t.IdOf(name);
        if (id < 0) {
            id = static_cast<int>(t.names.size());
            t.names.push_back(name);
        }
        // A name listed twice keeps its first position.
        if (std::find(t.order.begin(), t.order.end(), id) == t.order.end())
            t.order.push_back(id);
    }
}

std::vector<std::string> SortingLayers::Names() {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> out;
    for (int id : t.order)
        out.push_back(t.names[static_cast<size_t>(id)]);
    return out;
}

int SortingLayers::NameToId(std::string_view name) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    const int id = t.IdOf(name);
    // A layer dropped from the order is reported as missing here, though IdToName still knows its
    // id.
    if (id < 0 || std::find(t.order.begin(), t.order.end(), id) == t.order.end())
        return -1;
    return id;
}

std::string SortingLayers::IdToName(int id) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    if (id < 0 || id >= static_cast<int>(t.names.size()))
        return {};
    return t.names[static_cast<size_t>(id)];
}

int SortingLayers::Value(int id) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = std::find(t.order.begin(), t.order.end(), id);
    // This second search succeeds because SetOrder keeps the default id in every order it builds.
    if (it == t.order.end())
        it = std::find(t.order.begin(), t.order.end(), DefaultId);
    return static_cast<int>(it - t.order.begin());
}

void SortingLayers::ResetForTests() {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    // Forgets the other ids, so later names can receive numbers already handed out.
    t.names = {"Default"};
    t.order = {DefaultId};
}

}  // namespace engine
