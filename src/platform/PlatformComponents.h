#pragma once

namespace platform {

// Registers the scene-placeable components of src/platform ("AdvertisementManager",
// "AnalyticsManager", "ServiceProviderManager", "TovuServiceProvider", "GameAudioManager",
// "AudioPlayer", "AudioAutoPlayer") so scene and template files can name them. Safe to call more
// than once.
void RegisterPlatformComponents();

}  // namespace platform
