#include "engine/scene/SceneEvent.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/system/Log.h"

namespace engine {

namespace detail {

namespace {

bool MatchesType(const Component& c, const std::string& typeName) {
    if (typeName.empty())
        return true;
    const ComponentType* type = ComponentRegistry::Find(typeName);
    return type ? type->isInstance(c) : ComponentRegistry::TypeNameOf(c) == typeName;
}

}  // namespace

void InvokeListener(const EventListener& listener, const MessageArg& eventArg) {
    GameObject* target = listener.target.Get();
    if (!target)
        return;  // the target was destroyed: nothing to call
    const MessageArg& arg =
        std::holds_alternative<std::monostate>(listener.argument) ? eventArg : listener.argument;

    if (listener.component == "GameObject") {
        if (listener.method == "SetActive" && std::holds_alternative<bool>(arg)) {
            target->SetActive(std::get<bool>(arg));
        } else {
            Log::Error("A listener on \"" + target->Name() + "\" calls GameObject." +
                       listener.method + ", which cannot be called by name");
        }
        return;
    }
    std::vector<Ref<Component>> components;
    for (auto& c : target->Components())
        components.emplace_back(c.get());
    bool called = false;
    for (auto& c : components) {
        if (!c || !MatchesType(*c, listener.component))
            continue;
        const MethodEntry* entry = MethodTable::Find(*c, listener.method);
        if (!entry)
            continue;
        called = true;
        Lifecycle::Guard(*c, [&] { entry->Invoke(*c, arg); });
        break;
    }
    if (!called)
        Log::Warning("A listener found no " +
                     (listener.component.empty() ? "component" : listener.component) +
                     " with method " + listener.method + " on \"" + target->Name() + "\"");
}

void ReadListenerArgument(MessageArg& out, const nlohmann::json& j, FieldReader& reader) {
    if (j.is_boolean()) {
        out = j.get<bool>();
    } else if (j.is_number_integer()) {
        out = j.get<int>();
    } else if (j.is_number()) {
        out = j.get<float>();
    } else if (j.is_string()) {
        out = j.get<std::string>();
    } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
        std::string path = j["object"].get<std::string>();
        reader.Defer([&out, &reader, path] { out = Ref<Object>(&reader.ResolveObject(path)); });
    } else {
        reader.Fail("a listener argument is a bool, a number, a text or {\"object\": path}");
    }
}

}  // namespace detail

}  // namespace engine
