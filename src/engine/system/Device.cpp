#include "engine/system/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>

#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace engine {

namespace {

constexpr std::size_t idBytes = 16;
constexpr const char* idFileName = "device_id";

struct DeviceState {
    std::mutex mutex;
    std::vector<VibrationKind> vibrations;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<std::string> uniqueId;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

std::array<std::uint8_t, idBytes> RandomBytes() {
    std::array<std::uint8_t, idBytes> bytes{};
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    if (urandom.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        return bytes;
    }
    std::random_device device;
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(device());
    }
    return bytes;
}

std::string NewIdentifier() {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string id;
    id.reserve(idBytes * 2);
    for (std::uint8_t byte : RandomBytes()) {
        id += hexDigits[byte >> 4];
        id += hexDigits[byte & 0x0f];
    }
    return id;
}

// The stored id without surrounding whitespace, if it is 32 hex characters.
std::optional<std::string> ParseIdentifier(std::string text) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    const bool valid = text.size() == idBytes * 2 &&
                       std::all_of(text.begin(), text.end(),
                                   [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!valid) {
        return std::nullopt;
    }
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void RecordVibration(VibrationKind kind, std::string_view message) {
    {
        std::lock_guard lock(State().mutex);
        State().vibrations.push_back(kind);
    }
    Log::Info(message);
}

}  // namespace

void Device::Vibrate() {
    RecordVibration(VibrationKind::Short, "vibrate");
}

void Device::VibrateLong() {
    RecordVibration(VibrationKind::Long, "vibrate long");
}

std::vector<VibrationKind> Device::VibrationLog() {
    std::lock_guard lock(State().mutex);
    return State().vibrations;
}

void Device::ClearVibrationLog() {
    std::lock_guard lock(State().mutex);
    State().vibrations.clear();
}

NetworkReachability Device::InternetReachability() {
    std::lock_guard lock(State().mutex);
    return State().reachability;
}

void Device::SetInternetReachability(NetworkReachability reachability) {
    std::lock_guard lock(State().mutex);
    State().reachability = reachability;
}

std::string Device::UniqueIdentifier() {
    DeviceState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.uniqueId) {
        return *state.uniqueId;
    }
    const auto file = Paths::PersistentDataPath() / idFileName;
    if (std::optional<std::string> text = ReadTextFile(file)) {
        if (std::optional<std::string> id = ParseIdentifier(std::move(*text))) {
            state.uniqueId = std::move(*id);
            return *state.uniqueId;
        }
        Log::Warning("Device id file " + file.string() + " is damaged; making a new id");
    }
    state.uniqueId = NewIdentifier();
    // If the id cannot be stored it still holds for this run; the failure is logged.
    WriteFileAtomically(file, *state.uniqueId + "\n");
    return *state.uniqueId;
}

void Device::ResetForTests() {
    std::lock_guard lock(State().mutex);
    State().vibrations.clear();
    State().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    State().uniqueId.reset();
}

}  // namespace engine
