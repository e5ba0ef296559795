#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/HorizontalScrollSnap.h"

namespace binding {

// Ties the page-snapping scroll view on its object to source page numbers. "CurrentPage"
// reports the page the view shows: writing it never moves the view, and the page the user
// scrolled to is written back to the source once the view has settled. "ChangePage" moves
// the view to the written page. Without the scroll view the binder stays inert.
class HorizontalScrollSnapBinder : public Binder {
public:
    DECLARE_PROPERTIES(HorizontalScrollSnapBinder) {
        CORE_PROPERTY(CurrentPage);
        CORE_PROPERTY(ChangePage);
    }

    std::string sourcePath;
    std::string changeSourcePath;

    int32_t CurrentPage() const;
    void SetCurrentPage(int32_t /*page*/) {}
    int32_t ChangePage() const { return CurrentPage(); }
    void SetChangePage(int32_t page);

    void Start() override;

    static constexpr auto DeclaredFields() {
        using B = HorizontalScrollSnapBinder;
        return std::make_tuple(engine::Field("sourcePath", &B::sourcePath),
                               engine::Field("changeSourcePath", &B::changeSourcePath));
    }

private:
    engine::Ref<engine::HorizontalScrollSnap> scrollSnap_;
    std::shared_ptr<Binding> binding_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::HorizontalScrollSnapBinder,
               "Vorrel.DataBinding.HorizontalScrollSnapBinder");
