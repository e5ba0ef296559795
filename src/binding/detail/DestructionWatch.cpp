#include "binding/detail/DestructionWatch.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"

namespace binding::detail {

namespace {

// The watched components of one engine instance.
class WatchTable : public std::enable_shared_from_this<WatchTable> {
public:
    engine::Subscription Add(engine::Component& component, std::function<void()> onDestroyed) {
        const engine::Component* key = &component;
        auto [it, inserted] = entries_.try_emplace(key);
        if (inserted) {
            std::weak_ptr<WatchTable> weak = weak_from_this();
            component.Own(engine::Subscription([weak, key] {
                if (auto table = weak.lock())
                    table->Fire(key);
            }));
        }
        const uint64_t id = ++nextId_;
        it->second.callbacks.push_back({id, std::move(onDestroyed)});
        std::weak_ptr<WatchTable> weak = weak_from_this();
        return engine::Subscription([weak, key, id] {
            if (auto table = weak.lock())
                table->Cancel(key, id);
        });
    }

private:
    struct Callback {
        uint64_t id;
        std::function<void()> call;
    };
    struct Entry {
        std::vector<Callback> callbacks;
    };

    void Fire(const engine::Component* key) {
        auto it = entries_.find(key);
        if (it == entries_.end())
            return;
        // The entry stays while its callbacks run, so cancellations made by them find it;
        // references into the map survive insertions.
        Entry& entry = it->second;
        while (!entry.callbacks.empty()) {
            std::function<void()> call = std::move(entry.callbacks.front().call);
            entry.callbacks.erase(entry.callbacks.begin());
            call();
        }
        entries_.erase(key);
    }

    void Cancel(const engine::Component* key, uint64_t id) {
        auto it = entries_.find(key);
        if (it == entries_.end())
            return;
        std::erase_if(it->second.callbacks, [id](const Callback& c) { return c.id == id; });
    }

    std::unordered_map<const engine::Component*, Entry> entries_;
    uint64_t nextId_ = 0;
};

// Engine local: the table goes with the engine, after its objects.
struct WatchLocal {
    std::shared_ptr<WatchTable> table = std::make_shared<WatchTable>();
};

}  // namespace

engine::Subscription DestructionWatch::Watch(engine::Component& component,
                                             std::function<void()> onDestroyed) {
    std::shared_ptr<WatchTable> table = engine::Engine::Get().Local<WatchLocal>().table;
    return table->Add(component, std::move(onDestroyed));
}

}  // namespace binding::detail
