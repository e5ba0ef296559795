#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Small named values kept between runs (options, progress flags, ...), stored in
// settings.json in the persistent data folder. The file is read on first access and only
// written by Save(), atomically. Each value keeps its type: reading a key stored with
// another type gives the default, except that an int may be read as a float.
// A damaged file is logged as a warning and treated as empty; it stays on disk untouched
// until the next Save(). All functions are safe to call from any thread.
class Settings {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Non-finite values cannot be stored; they are refused with a warning.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every value to disk. Returns false (logged as an error) if that failed.
    static bool Save();

    // Drops the values in memory (unsaved changes are lost) and reads the file again on
    // next access, as a restart would.
    static void Reload();

    // The file the values are kept in.
    static std::filesystem::path FilePath();

    // Keeps the file in `folder` from now on (an empty path means the persistent data
    // folder again) and drops the values in memory.
    static void ResetForTests(std::filesystem::path folder = {});
};

}  // namespace engine
