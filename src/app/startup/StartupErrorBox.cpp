#include "app/startup/StartupErrorBox.h"

#include <memory>

#include "engine/runtime/Application.h"
#include "engine/system/Log.h"
#include "ui/messagebox/MessageBoxManager.h"

namespace app {

void OpenStartupErrorBox(const std::string& boxName, const std::string& title,
                         const std::string& message) {
    ui::MessageBoxManager* boxes = ui::MessageBoxManager::Instance();
    if (!boxes) {
        engine::Log::Error("No message box manager to show \"" + title + "\": " + message);
        return;
    }
    auto args = std::make_shared<ui::MessageBoxArgs>();
    args->titleText = title;
    args->messageText = message;
    args->yesText = "确定";
    args->resultCallback = [boxName](ui::MessageBoxResult result) {
        if (result == ui::MessageBoxResult::Yes)
            engine::Application::Quit();
        if (ui::MessageBoxManager* live = ui::MessageBoxManager::Instance())
            live->Close(boxName, true);
    };
    boxes->Open(boxName, args);
}

}  // namespace app
