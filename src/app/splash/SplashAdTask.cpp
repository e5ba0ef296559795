#include "app/splash/SplashAdTask.h"

#include "data/config/AdEnums.h"
#include "engine/object/Ref.h"
#include "platform/Utils.h"

namespace app {

void SplashAdTask::StartTask() {
    // The delays may outlive this worker (the scene can change first): they hold it weakly.
    engine::Ref<SplashAdTask> self(this);
    platform::Utils::DelayCallBack(
        [] { platform::Utils::OpenAd(data::AdCategory::GameSplash, nullptr); }, AdDelayMs);
    platform::Utils::DelayCallBack(
        [self] {
            if (self)
                self->done_ = true;
        },
        DoneDelayMs);
}

}  // namespace app
