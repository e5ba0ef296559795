#include "match/player/IPlayerResultReceiver.h"

#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace match {

IPlayerResultReceiver* FindPlayerResultReceiver() {
    IPlayerResultReceiver* other = nullptr;
    for (IPlayerResultReceiver* receiver : engine::FindObjectsOfType<IPlayerResultReceiver>()) {
        if (receiver->IsOlderHud())
            return receiver;
        if (!other)
            other = receiver;
    }
    if (!other)
        engine::Log::Info("Can not find MainMenuViewModelLevel instance");
    return other;
}

}  // namespace match
