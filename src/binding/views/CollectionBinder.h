#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding/BindingUtility.h"
#include "binding/IDataContext.h"
#include "binding/views/CollectionBinding.h"
#include "binding/views/IViewFactory.h"
#include "binding/views/ViewPool.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace binding {

// A screen list: one view of `viewTemplate` (whose root carries a data context) under
// `container` for each element of the collection at `collectionPath` of the nearest data
// context's source, taken from the template's view pool when `usePool` is set. With
// `collectionViewPath` it also hands the list's CollectionView to that property of the
// source (and nulls it when unbound). Set up on its first frame; registered as
// "CollectionBinder".
class CollectionBinder : public engine::Component, public IViewFactory {
public:
    DECLARE_PROPERTIES(CollectionBinder) {
        p.Property("CollectionView", &CollectionBinder::GetCollectionView);
    }

public:
    std::string collectionPath;
    std::string collectionViewPath;
    engine::Ref<engine::GameObject> viewTemplate;
    engine::Ref<engine::Transform> container;
    bool usePool = false;

    static constexpr auto DeclaredFields() {
        using B = CollectionBinder;
        return std::make_tuple(engine::Field("collectionPath", &B::collectionPath),
                               engine::Field("collectionViewPath", &B::collectionViewPath),
                               engine::Field("viewTemplate", &B::viewTemplate),
                               engine::Field("container", &B::container),
                               engine::Field("usePool", &B::usePool));
    }

    // The list's filter and order (null before the first frame).
    std::shared_ptr<ICollectionView> GetCollectionView() const;
    const std::shared_ptr<CollectionBinding>& GetCollectionBinding() const {
        return collectionBinding_;
    }

    engine::GameObject* CreateViewItem() override;
    void ReleaseViewItem(engine::GameObject& view) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CollectionBinding> collectionBinding_;
    std::vector<IDataContext::BindingPointer> bindingList_;
    DataContextRef dataContext_;
    engine::Ref<ViewPool> viewPool_;
    int32_t viewIndex_ = 0;
};

}  // namespace binding

CORE_TYPE_NAME(binding::CollectionBinder, "Vorrel.DataBinding.CollectionBinder");
