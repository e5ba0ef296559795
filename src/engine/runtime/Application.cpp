#include "engine/runtime/Application.h"

#include "engine/runtime/Engine.h"

namespace engine {

void Application::Quit() {
    Engine::Get().RequestQuit();
}

bool Application::IsQuitting() {
    return Engine::Get().QuitRequested();
}

bool Application::IsPlaying() {
    return Engine::Get().HasRunFrame();
}

Signal<>& Application::Quitting() {
    return Engine::Get().QuittingSignal();
}

}  // namespace engine
