#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "binding/BindableVantik.h"
#include "binding/collections/ObservableList.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/Ref.h"
#include "ui/toast/ToastItemModel.h"

namespace ui {

// Short texts over the current screen: each stays `duration` seconds of scaled time in the
// bound list ItemList, then leaves it. Published as the binding source "ToastController".
class ToastController : public binding::BindableVantik {
public:
    using ItemPointer = std::shared_ptr<ToastItemModel>;
    using ItemListPointer = std::shared_ptr<binding::ObservableList<ItemPointer>>;

public:
    DECLARE_PROPERTIES(ToastController, binding::BindableVantik) { CORE_PROPERTY(ItemList); }
    BINDABLE_PROPERTY(ItemListPointer, ItemList);

public:
    static constexpr std::string_view BindingName = "ToastController";

    float duration = 2;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("duration", &ToastController::duration));
    }

    // The recorded controller while it lives, else the first one in the scene (then
    // recorded); logs "Can not find ToastController instance" and gives nullptr without one.
    static ToastController* Instance();

    // Adds a toast; an empty text, or a duration of 0 or less, adds nothing.
    void Show(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ToastController> instance_;
    std::vector<ItemPointer> pendingItemList_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ToastController, "ToastController");
