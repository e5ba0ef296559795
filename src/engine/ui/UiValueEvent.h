#pragma once

#include <functional>

#include "engine/object/Signal.h"
#include "engine/scene/SceneEvent.h"

namespace engine {

// A widget event whose value scene listeners cannot take (a 2D position): listeners from a
// scene file are called with their fixed argument or none, code listeners get the value.
// In scene files it is written like any SceneEvent field (a list of listeners).
template <class T>
class UiValueEvent {
public:
    [[nodiscard]] Subscription AddListener(std::function<void(const T&)> listener) {
        return runtime_.Subscribe(std::move(listener));
    }
    // Forgets the listeners added by code; those of the scene file stay.
    void RemoveAllListeners() { runtime_.Clear(); }

    void Invoke(const T& value) const {
        scene.Invoke();
        runtime_.Raise(value);
    }

    SceneEvent<> scene;

private:
    Signal<const T&> runtime_;
};

template <class T>
struct FieldValueReader<UiValueEvent<T>> {
    static void Read(UiValueEvent<T>& event, const nlohmann::json& j, FieldReader& reader) {
        FieldValueReader<SceneEvent<>>::Read(event.scene, j, reader);
    }
};

template <class T>
struct FieldCopier<UiValueEvent<T>> {
    static void Copy(UiValueEvent<T>& target, const UiValueEvent<T>& source, const CopyMap& map) {
        FieldCopier<SceneEvent<>>::Copy(target.scene, source.scene, map);
    }
};

}  // namespace engine
