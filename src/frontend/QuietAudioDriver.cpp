#include "frontend/QuietAudioDriver.h"

#include <dlfcn.h>

namespace frontend {

namespace {

// The shape of ALSA's error handler and of the call that sets it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAudioDriverErrors() {
    static const bool done = [] {
        // SDL opens the same library when it tries ALSA, so the handler set here is the one
        // its calls report through. The handle is kept for the run.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa)
            return false;
        auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&IgnoreAlsaError) == 0;
    }();
    (void)done;
}

}  // namespace frontend
