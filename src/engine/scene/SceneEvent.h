#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/fields/FieldCopy.h"
#include "engine/object/MessageArg.h"
#include "engine/object/Signal.h"
#include "engine/scene/FieldReader.h"

namespace engine {

class GameObject;

// One listener set in a scene file: call `method` of the component of type `component` on
// `target` ("GameObject" names the object itself, whose SetActive can be called), with the
// fixed argument when one is given, else with the event's own argument.
struct EventListener {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    MessageArg argument;  // monostate: none fixed
};

namespace detail {
void InvokeListener(const EventListener& listener, const MessageArg& eventArg);
void ReadListenerArgument(MessageArg& out, const nlohmann::json& j, FieldReader& reader);
}  // namespace detail

// An event field of a component: listeners from the scene file, then listeners added by
// code, called with no argument or with one (bool, int, float or text).
template <class... Args>
class SceneEvent {
    static_assert(sizeof...(Args) <= 1, "scene events carry at most one argument");

public:
    [[nodiscard]] Subscription AddListener(std::function<void(Args...)> listener) {
        return runtime_.Subscribe(std::move(listener));
    }
    // Forgets the listeners added by code; those of the scene file stay.
    void RemoveAllListeners() { runtime_.Clear(); }

    void Invoke(Args... args) const {
        MessageArg arg;
        if constexpr (sizeof...(Args) == 1)
            arg = MessageArg(std::in_place_type<std::decay_t<Args>...>, args...);
        for (const auto& listener : listeners)
            detail::InvokeListener(listener, arg);
        runtime_.Raise(args...);
    }

    size_t PersistentCount() const { return listeners.size(); }
    size_t RuntimeCount() const { return runtime_.Count(); }

    std::vector<EventListener> listeners;

private:
    Signal<Args...> runtime_;
};

template <class... Args>
struct FieldValueReader<SceneEvent<Args...>> {
    static void Read(SceneEvent<Args...>& event, const nlohmann::json& j, FieldReader& reader) {
        if (!j.is_array())
            reader.Fail("expected a list of listeners");
        event.listeners.clear();
        event.listeners.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldReader::Scope scope(reader, "[" + std::to_string(i) + "]");
            const auto& l = j[i];
            auto& listener = event.listeners[i];
            if (!l.is_object() || !l.contains("method") || !l["method"].is_string())
                reader.Fail(
                    "a listener needs {\"target\": {\"object\": path}, \"component\", \"method\"}");
            listener.method = l["method"].get<std::string>();
            if (auto c = l.find("component"); c != l.end()) {
                if (!c->is_string())
                    reader.Fail("expected a component type name");
                listener.component = c->get<std::string>();
            }
            if (auto t = l.find("target"); t != l.end()) {
                FieldReader::Scope targetScope(reader, "target");
                reader.ReadValue(listener.target, *t);
            } else {
                reader.Fail("a listener needs a target");
            }
            if (auto a = l.find("argument"); a != l.end()) {
                FieldReader::Scope argScope(reader, "argument");
                detail::ReadListenerArgument(listener.argument, *a, reader);
            }
        }
    }
};

template <class... Args>
struct FieldCopier<SceneEvent<Args...>> {
    static void Copy(SceneEvent<Args...>& target, const SceneEvent<Args...>& source,
                     const CopyMap& map) {
        target.listeners = source.listeners;
        for (auto& l : target.listeners) {
            CopyValue(l.target, l.target, map);
            if (auto* obj = std::get_if<Ref<Object>>(&l.argument)) {
                Ref<Object> copy;
                FieldCopier<Ref<Object>>::Copy(copy, *obj, map);
                *obj = copy;
            }
        }
    }
};

}  // namespace engine
