#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "binding/BindableObject.h"
#include "binding/BindableVantik.h"
#include "binding/Binding.h"
#include "binding/BindingComponents.h"
#include "binding/BindingManager.h"
#include "binding/BindingTestTypes.h"
#include "binding/BindingUtility.h"
#include "binding/collections/ObservableDictionary.h"
#include "binding/collections/ObservableList.h"
#include "binding/views/ICollectionView.h"
#include "core/reflection/Reflection.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Paths.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "support/SourceTree.h"

// Item models, view models and an item-view label shared by the list tests.
namespace listtest {

using Item = bindingtest::PlayerModel;
using ItemPointer = std::shared_ptr<Item>;
using ItemList = binding::ObservableList<ItemPointer>;
using ItemDictionary = binding::ObservableDictionary<std::string, ItemPointer>;

inline ItemPointer MakeItem(const std::string& name) {
    auto item = std::make_shared<Item>();
    item->SetName(name);
    return item;
}

// The view model of the shop list scene.
class ShopModel : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(ShopModel, binding::BindableObject) {
        CORE_PROPERTY(Items);
        CORE_PROPERTY(Pooled);
        CORE_PROPERTY(Entries);
        CORE_PROPERTY(View);
    }
    BINDABLE_PROPERTY(std::shared_ptr<ItemList>, Items, std::make_shared<ItemList>());
    BINDABLE_PROPERTY(std::shared_ptr<ItemList>, Pooled, std::make_shared<ItemList>());
    BINDABLE_PROPERTY(std::shared_ptr<ItemDictionary>, Entries, std::make_shared<ItemDictionary>());
    BINDABLE_PROPERTY(std::shared_ptr<binding::ICollectionView>, View);
};

// The view model of the virtualised list scene.
class RowsModel : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(RowsModel, binding::BindableObject) { CORE_PROPERTY(Rows); }
    BINDABLE_PROPERTY(std::shared_ptr<ItemList>, Rows, std::make_shared<ItemList>());
};

// An item view's label: binds `path` of its data context's source into the Text on its
// object, counting the writes. Registered as "RowLabel".
class RowLabel : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(RowLabel, binding::BindableVantik) {
        p.Property("Text", &RowLabel::GetText, &RowLabel::SetText);
    }

public:
    std::string path;
    int writes = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &RowLabel::path));
    }

    std::string GetText() const {
        auto* text = GetComponent<engine::Text>();
        return text ? text->GetText() : std::string();
    }
    void SetText(std::string value) {
        ++writes;
        if (auto* text = GetComponent<engine::Text>())
            text->SetText(std::move(value));
    }

    void Awake() override {
        binding_ = std::make_shared<binding::Binding>(path, this, "Text");
        context_ = binding::BindingUtility::AddBinding(binding_, GetTransform());
    }
    void OnDestroy() override { binding::BindingUtility::RemoveBinding(binding_, context_); }

private:
    std::shared_ptr<binding::Binding> binding_;
    binding::DataContextRef context_;
};

// A UI engine with the binding components, the test assets under tests/binding/assets and
// a fresh BindingManager.
class ListFixture : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        binding::RegisterBindingComponents();
        static const bool registered = [] {
            engine::ComponentRegistry::Register<RowLabel>("RowLabel");
            return true;
        }();
        (void)registered;
        engine::Paths::SetAssetsPath(testsupport::SourceDir() / "tests" / "binding" / "assets");
        binding::BindingManager::ResetForTests();
    }
    void TearDown() override {
        binding::BindingManager::ResetForTests();
        UiFixture::TearDown();
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene(scene));
    }
    static engine::GameObject* Find(std::string_view path) {
        return engine::FindByPath(engine::SceneManager::Get().ActiveScene().GetRootGameObjects(),
                                  path);
    }
    static void Publish(const core::ObjectHandle& source, const std::string& name) {
        binding::BindingManager::Instance().AddSource(source, name);
    }

    // The active children of a container, in order.
    static std::vector<engine::GameObject*> ActiveChildren(const engine::GameObject& parent) {
        std::vector<engine::GameObject*> children;
        const engine::Transform& transform = parent.GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            engine::GameObject& child = transform.GetChild(i)->GetGameObject();
            if (child.ActiveSelf())
                children.push_back(&child);
        }
        return children;
    }
    // The label text of a row view.
    static std::string LabelOf(const engine::GameObject& view, std::string_view label = "Label") {
        engine::Transform* child = view.GetTransform().Find(label);
        auto* text = child ? child->GetGameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no label>";
    }
    static std::vector<std::string> Labels(const engine::GameObject& parent) {
        std::vector<std::string> labels;
        for (engine::GameObject* child : ActiveChildren(parent))
            labels.push_back(LabelOf(*child));
        return labels;
    }
};

}  // namespace listtest
