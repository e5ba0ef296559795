#pragma once

#include "engine/assets/BundleFetcher.h"

namespace engine {

// The bundle manager's downloader when none is installed: the engine's web downloads.
BundleFetcher WebBundleFetcher();

}  // namespace engine
