#pragma once

#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

enum class RuntimePlatform { Android, IPhone, LinuxDesktop };

enum class VibrationKind { Short, Long };

// Desktop stand-ins for the phone's services. All functions are safe to call from any
// thread.
class Device {
public:
    // Vibrations are recorded (see VibrationLog) and logged as "vibrate" / "vibrate long".
    static void Vibrate();
    static void VibrateLong();
    static std::vector<VibrationKind> VibrationLog();
    static void ClearVibrationLog();

    // Defaults to ReachableViaLocalAreaNetwork; the app sets NotReachable for --offline.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // A random 32-character lowercase hex id, made on the first run and kept in the file
    // "device_id" in the persistent data folder; later runs read it back. A missing or
    // damaged file gets a new id.
    static std::string UniqueIdentifier();

    static constexpr RuntimePlatform Platform() { return RuntimePlatform::LinuxDesktop; }
    static constexpr bool IsEditor() { return false; }
    static constexpr bool IsMobilePlatform() { return false; }

    // Clears the vibration log, restores the default reachability and forgets the cached
    // id, so the next UniqueIdentifier() reads the file again (as a restart would).
    static void ResetForTests();
};

}  // namespace engine
