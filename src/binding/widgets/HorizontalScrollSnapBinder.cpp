/*
 * Links a scroll view's page to the source in both directions: the end of a selection change
 * pushes CurrentPage out, while a write to ChangePage scrolls the view.
 */
#include "binding/widgets/HorizontalScrollSnapBinder.h"

namespace binding {

void HorizontalScrollSnapBinder::Start() {
    scrollSnap_ =
        engine::Ref<engine::HorizontalScrollSnap>(GetComponent<engine::HorizontalScrollSnap>());
    if (!scrollSnap_)
        return;
    Own(scrollSnap_->onSelectionChangeEnd.AddListener([this](int) {
        // binding_ is read when the event fires, so attaching the listener before the binding
        // exists is fine; it stays null when sourcePath is empty.
        if (binding_)
            binding_->UpdateSource();
    }));
    if (!sourcePath.empty())
        binding_ = MakeBinding(sourcePath, this, "CurrentPage");
    if (!changeSourcePath.empty())
        MakeBinding(changeSourcePath, this, "ChangePage");
    AddBindingsToContext();
}

int32_t HorizontalScrollSnapBinder::CurrentPage() const {
    return scrollSnap_ ? scrollSnap_->CurrentPage() : 0;
}

void HorizontalScrollSnapBinder::SetChangePage(int32_t page) {
    if (!scrollSnap_)
        return;
    scrollSnap_->SetStartingScreen(page);
    scrollSnap_->GoToScreen(page);
}

}  // namespace binding
