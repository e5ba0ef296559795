/*
 * Ties type names to C++ types, so that components go to the component registry and data assets to
 * the asset system. It all runs inside one static initialiser.
 */
#include "ui/helpers/UiHelperComponents.h"

#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/canvas/CanvasData.h"
#include "ui/canvas/CanvasPrinter.h"
#include "ui/canvas/CanvasScanner.h"
#include "ui/canvas/SetCanvasBounds.h"
#include "ui/debug/CaptureScreenshot.h"
#include "ui/debug/FPSDisplay.h"
#include "ui/emoji/EmojiEffect.h"
#include "ui/emoji/SpriteTableConfig.h"

namespace ui {

void RegisterUiHelperComponents() {
    // The lambda runs on the first call only, because a function-local static is initialised once;
    // later calls register nothing again.
    static const bool registered = [] {
        using engine::ComponentRegistry;
        ComponentRegistry::Register<EmojiEffect>("EmojiEffect");
        // The two methods are registered under names as well, beside the type itself.
        ComponentRegistry::Register<CanvasPrinter>("CanvasPrinter")
            .Method("Rebuild", &CanvasPrinter::Rebuild)
            .Method("RefreshView", &CanvasPrinter::RefreshView);
        ComponentRegistry::Register<CanvasScanner>("CanvasScanner");
        ComponentRegistry::Register<SetCanvasBounds>("SetCanvasBounds");
        ComponentRegistry::Register<FPSDisplay>("FPSDisplay");
        ComponentRegistry::Register<CaptureScreenshot>("CaptureScreenshot");
        // These two are data types, so they go through Assets instead of ComponentRegistry.
        engine::Assets::RegisterDataType<CanvasData>("CanvasData");
        engine::Assets::RegisterDataType<SpriteTableConfig>("SpriteTableConfig");
        return true;
    }();
    (void)registered;
}

}  // namespace ui
