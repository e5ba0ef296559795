#include "engine/system/Settings.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using Value = std::variant<int, float, std::string>;

struct SettingsState {
    std::mutex mutex;
    std::optional<fs::path> folder;  // empty: the persistent data folder
    bool loaded = false;
    std::map<std::string, Value, std::less<>> values;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

fs::path FilePathLocked(const SettingsState& state) {
    return (state.folder ? *state.folder : Paths::PersistentDataPath()) / "settings.json";
}

// One stored value: {"type": "int" | "float" | "string", "value": ...}.
std::optional<Value> ParseValue(const Json& stored) {
    if (!stored.is_object() || !stored.contains("type") || !stored.contains("value")) {
        return std::nullopt;
    }
    const Json& type = stored["type"];
    const Json& value = stored["value"];
    if (type == "int" && value.is_number_integer()) {
        // Checked separately so huge unsigned numbers cannot wrap into range.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return std::nullopt;
            }
            return Value(static_cast<int>(number));
        }
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return Value(static_cast<int>(number));
    }
    if (type == "float" && value.is_number()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return Value(static_cast<float>(number));
    }
    if (type == "string" && value.is_string()) {
        return Value(value.get<std::string>());
    }
    return std::nullopt;
}

Json StoreValue(const Value& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            const char* type = std::is_same_v<T, int>     ? "int"
                               : std::is_same_v<T, float> ? "float"
                                                          : "string";
            return Json{{"type", type}, {"value", v}};
        },
        value);
}

void LoadLocked(SettingsState& state) {
    state.values.clear();
    state.loaded = true;
    const fs::path file = FilePathLocked(state);
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        return;  // no settings yet
    }
    const Json root = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object() || !root.contains("values") ||
        !root["values"].is_object()) {
        Log::Warning("Settings file " + file.string() + " is damaged; starting with no settings");
        return;
    }
    for (const auto& [key, stored] : root["values"].items()) {
        if (std::optional<Value> value = ParseValue(stored)) {
            state.values.emplace(key, std::move(*value));
        } else {
            Log::Warning("Settings file " + file.string() + ": ignoring damaged value \"" + key +
                         "\"");
        }
    }
}

// Runs `action` on the loaded values under the lock.
template <class Action>
auto WithValues(Action&& action) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.loaded) {
        LoadLocked(state);
    }
    return action(state.values);
}

template <class T>
std::optional<T> Get(std::string_view key) {
    return WithValues([key](auto& values) -> std::optional<T> {
        auto it = values.find(key);
        if (it == values.end()) {
            return std::nullopt;
        }
        if (const T* value = std::get_if<T>(&it->second)) {
            return *value;
        }
        return std::nullopt;
    });
}

void Set(std::string_view key, Value value) {
    WithValues([&](auto& values) { values.insert_or_assign(std::string(key), std::move(value)); });
}

}  // namespace

void Settings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key).value_or(defaultValue);
}

void Settings::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Settings: refusing a non-finite value for \"" + std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    return WithValues([&](auto& values) {
        auto it = values.find(key);
        if (it == values.end()) {
            return defaultValue;
        }
        if (const float* value = std::get_if<float>(&it->second)) {
            return *value;
        }
        if (const int* value = std::get_if<int>(&it->second)) {
            return static_cast<float>(*value);
        }
        return defaultValue;
    });
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key).value_or(std::string(defaultValue));
}

bool Settings::HasKey(std::string_view key) {
    return WithValues([key](auto& values) { return values.find(key) != values.end(); });
}

void Settings::DeleteKey(std::string_view key) {
    WithValues([key](auto& values) {
        if (auto it = values.find(key); it != values.end()) {
            values.erase(it);
        }
    });
}

void Settings::DeleteAll() {
    WithValues([](auto& values) { values.clear(); });
}

bool Settings::Save() {
    SettingsState& state = State();
    // Held through the write so concurrent saves land in call order.
    std::lock_guard lock(state.mutex);
    if (!state.loaded) {
        LoadLocked(state);
    }
    Json stored = Json::object();
    for (const auto& [key, value] : state.values) {
        stored[key] = StoreValue(value);
    }
    const Json root{{"values", std::move(stored)}};
    // Replace invalid UTF-8 in keys or strings instead of throwing.
    const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    return WriteFileAtomically(FilePathLocked(state), text);
}

void Settings::Reload() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.values.clear();
    state.loaded = false;
}

fs::path Settings::FilePath() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    return FilePathLocked(state);
}

void Settings::ResetForTests(fs::path folder) {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    state.folder = folder.empty() ? std::nullopt : std::optional<fs::path>(std::move(folder));
    state.values.clear();
    state.loaded = false;
}

}  // namespace engine
