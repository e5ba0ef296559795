#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A resource path names a file inside the assets folder without its extension, with '/'
// between folders, e.g. "Data/Common/Level". Safe means: not empty, relative, and free of
// "..", backslashes and NUL characters, so it can never leave the assets folder.
bool IsSafeResourcePath(std::string_view resourcePath);

// The first existing file <assets>/<resourcePath><extension>, trying the extensions in
// order (each with its dot, e.g. ".json"). nullopt if none exists (not logged) or if the
// path is unsafe (logged as an error naming it).
std::optional<std::filesystem::path> ResolveAsset(std::string_view resourcePath,
                                                  std::span<const std::string_view> extensions);

// The text of a resource, trying ".json" then ".txt". nullopt if it is missing or unsafe.
std::optional<std::string> ReadTextAsset(std::string_view resourcePath);
// Whether ReadTextAsset would find a file for the resource (nothing is read).
bool TextAssetExists(std::string_view resourcePath);

// Whole-file reads. nullopt if the file does not exist (not logged) or cannot be read
// (logged as a warning).
std::optional<std::vector<std::uint8_t>> ReadBinaryFile(const std::filesystem::path& path);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Replaces the file so readers see either the old or the new content, never a part:
// writes a temporary file in the same folder, flushes it to disk and renames it over the
// target. Creates the folder if needed. Returns false (logged as an error) on failure and
// never throws.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace engine
