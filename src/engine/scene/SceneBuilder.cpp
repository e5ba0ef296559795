#include "engine/scene/SceneBuilder.h"

#include <utility>

#include "engine/assets/Assets.h"
#include "engine/fields/FieldCopy.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"

namespace engine {

using nlohmann::json;

SceneBuilder::SceneBuilder(std::string file, Scene& scene)
    : reader_(std::move(file)), scene_(scene) {
    reader_.SetObjectResolver([this](std::string_view path) { return FindByPath(roots_, path); });
}

GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->Name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
            return &t->GetGameObject();
    }
    return nullptr;
}

GameObject& SceneBuilder::BuildObject(const json& j, Transform* parent) {
    if (!j.is_object())
        reader_.Fail("expected an object description");
    std::string name = "GameObject";
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string())
            reader_.Fail("expected a text for \"name\"");
        name = n->get<std::string>();
    }
    FieldReader::Scope scope(reader_, name);

    GameObject* go = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string())
            reader_.Fail("expected a template path");
        GameObject* templ = Assets::LoadTemplate(t->get<std::string>());
        if (!templ)
            reader_.Fail("template \"" + t->get<std::string>() + "\" not found or unreadable");
        CopyMap map;
        go = &detail::CopyTree(*templ, Engine::Get().Scenes().TemplateScene(), map);
        if (j.contains("name"))
            go->SetName(name);
        if (parent)
            go->GetTransform().SetParent(parent, false);
        else
            go->MoveToScene(scene_);
    } else {
        go = &Engine::Get().Objects().Create(name, j.contains("rectTransform"), scene_);
        if (parent)
            go->GetTransform().SetParent(parent, false);
    }
    built_.emplace_back(go);
    if (!parent)
        roots_.push_back(go);

    ReadHeader(*go, j);
    ReadTransform(*go, j);
    if (auto c = j.find("components"); c != j.end()) {
        if (j.contains("template"))
            reader_.Fail("a template copy cannot add components");
        ReadComponents(*go, *c);
    }
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array())
            reader_.Fail("expected a list of children");
        for (size_t i = 0; i < children->size(); ++i) {
            FieldReader::Scope childScope(reader_, "children[" + std::to_string(i) + "]");
            BuildObject((*children)[i], &go->GetTransform());
        }
    }
    return *go;
}

void SceneBuilder::ReadHeader(GameObject& go, const json& j) {
    if (auto t = j.find("tag"); t != j.end()) {
        FieldReader::Scope s(reader_, "tag");
        std::string tag;
        reader_.ReadValue(tag, *t);
        go.SetTag(tag);
    }
    if (auto l = j.find("layer"); l != j.end()) {
        FieldReader::Scope s(reader_, "layer");
        int layer = 0;
        reader_.ReadValue(layer, *l);
        go.SetLayer(layer);
    }
    if (auto a = j.find("active"); a != j.end()) {
        FieldReader::Scope s(reader_, "active");
        bool active = true;
        reader_.ReadValue(active, *a);
        go.SetActive(active);
    }
}

void SceneBuilder::ReadTransform(GameObject& go, const json& j) {
    Transform& t = go.GetTransform();
    if (auto tr = j.find("transform"); tr != j.end()) {
        FieldReader::Scope s(reader_, "transform");
        if (!tr->is_object())
            reader_.Fail("expected an object");
        Vector3 v;
        Quaternion q;
        if (auto p = tr->find("position"); p != tr->end()) {
            FieldReader::Scope ps(reader_, "position");
            reader_.ReadValue(v, *p);
            t.SetLocalPosition(v);
        }
        if (auto r = tr->find("rotation"); r != tr->end()) {
            FieldReader::Scope rs(reader_, "rotation");
            reader_.ReadValue(q, *r);
            t.SetLocalRotation(q);
        }
        if (auto sc = tr->find("scale"); sc != tr->end()) {
            FieldReader::Scope ss(reader_, "scale");
            reader_.ReadValue(v, *sc);
            t.SetLocalScale(v);
        }
    }
    if (auto rt = j.find("rectTransform"); rt != j.end()) {
        FieldReader::Scope s(reader_, "rectTransform");
        RectTransform* rect = go.GetRectTransform();
        if (!rect)
            reader_.Fail("this object has a plain transform");
        if (!rt->is_object())
            reader_.Fail("expected an object");
        auto read2 = [&](const char* key, auto apply) {
            if (auto it = rt->find(key); it != rt->end()) {
                FieldReader::Scope ks(reader_, key);
                Vector2 v;
                reader_.ReadValue(v, *it);
                apply(v);
            }
        };
        read2("anchorMin", [&](Vector2 v) { rect->SetAnchorMin(v); });
        read2("anchorMax", [&](Vector2 v) { rect->SetAnchorMax(v); });
        read2("pivot", [&](Vector2 v) { rect->SetPivot(v); });
        read2("sizeDelta", [&](Vector2 v) { rect->SetSizeDelta(v); });
        read2("anchoredPosition", [&](Vector2 v) { rect->SetAnchoredPosition(v); });
    }
}

void SceneBuilder::ReadComponents(GameObject& go, const json& list) {
    if (!list.is_array())
        reader_.Fail("expected a list of components");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        FieldReader::Scope scope(reader_, "components[" + std::to_string(i) + "]");
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            reader_.Fail("a component needs a \"type\"");
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type || !type->create)
            reader_.Fail("unknown component type \"" + typeName + "\"");
        std::unique_ptr<Component> component = type->create();
        if (auto e = c.find("enabled"); e != c.end()) {
            bool enabled = true;
            FieldReader::Scope es(reader_, "enabled");
            reader_.ReadValue(enabled, *e);
            component->SetEnabled(enabled);
        }
        Component& added = go.AddComponent(std::move(component));
        if (auto f = c.find("fields"); f != c.end()) {
            FieldReader::Scope fs(reader_, typeName);
            if (!type->readFields) {
                if (!f->empty())
                    reader_.Warn("type \"" + typeName + "\" declares no fields");
            } else {
                type->readFields(added, *f, reader_);
            }
        }
    }
}

void SceneBuilder::Finish() {
    reader_.ResolveReferences();
}

GameObject* BuildObjectTree(const nlohmann::json& j, std::string file, Scene& scene) {
    SceneBuilder builder(std::move(file), scene);
    try {
        GameObject& root = builder.BuildObject(j, nullptr);
        builder.Finish();
        return &root;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        builder.Discard();
        return nullptr;
    }
}

void SceneBuilder::Discard() {
    for (auto& go : built_)
        if (go && !go->GetTransform().Parent())
            Lifecycle::DestroyImmediate(*go);
    built_.clear();
    roots_.clear();
}

}  // namespace engine
