/*
 * Keeps one process-wide list of animatable values and turns a curve's component and path strings
 * into an entry plus a channel index. Registration fills the list; lookups scan it in order and
 * hand out pointers into it. Entries are never removed, so such a pointer stays usable until
 * static destruction.
 */
#include "engine/animation/AnimatedProperty.h"

#include <memory>

#include "engine/system/Log.h"

namespace engine {

namespace {

// Entries are kept by pointer so handed-out pointers survive later registrations.
std::vector<std::unique_ptr<AnimatedProperty>>& Registry() {
    static std::vector<std::unique_ptr<AnimatedProperty>> registry;
    return registry;
}

}  // namespace

int AnimatedProperty::ChannelIndex(std::string_view channel) const {
    if (channels.empty())
        return channel.empty() ? 0 : -1;
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i] == channel)
            return static_cast<int>(i);
    return -1;
}

void AnimatedProperties::Register(AnimatedProperty property) {
    if (property.channels.size() > PropertyValue().size() || !property.find || !property.get ||
        !property.set) {
        Log::Error("Animated property " + property.component + "." + property.name +
                   " needs find, get and set and at most four channels; not registered");
        return;
    }
    // Replacing assigns into the existing object, so pointers returned earlier by Find stay valid
    // and see the new functions.
    for (auto& entry : Registry()) {
        if (entry->component == property.component && entry->name == property.name) {
            *entry = std::move(property);
            return;
        }
    }
    Registry().push_back(std::make_unique<AnimatedProperty>(std::move(property)));
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view component,
                                                 std::string_view name) {
    for (const auto& entry : Registry())
        if (entry->component == component && entry->name == name)
            return entry.get();
    return nullptr;
}

const AnimatedProperty* AnimatedProperties::Resolve(std::string_view component,
                                                    std::string_view path, int& channel) {
    // The whole path goes first, so a registered name that itself contains a dot wins. A bare
    // "color" with channels r, g, b, a is found here, but "" gives -1 and the search moves on.
    if (const AnimatedProperty* whole = Find(component, path)) {
        channel = whole->ChannelIndex("");
        if (channel >= 0)
            return whole;
    }
    // "color.a" splits at index 5 into property "color" and channel "a", which is index 3 of r, g,
    // b, a.
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return nullptr;
    const AnimatedProperty* property = Find(component, path.substr(0, dot));
    if (!property)
        return nullptr;
    channel = property->ChannelIndex(path.substr(dot + 1));
    return channel >= 0 ? property : nullptr;
}

}  // namespace engine
