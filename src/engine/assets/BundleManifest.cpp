#include "engine/assets/BundleManifest.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/system/AssetFiles.h"

namespace engine {

namespace {
constexpr const char* kFormat = "trainarena-bundles";
constexpr int kManifestVersion = 1;
}  // namespace

bool IsValidBundleName(std::string_view name) {
    if (!IsSafeResourcePath(name) || name.back() == '/' || name.find("//") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text, std::string& error) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.contains("format") || !j["format"].is_string() ||
        j["format"].get<std::string>() != kFormat) {
        error = std::string("not a bundle manifest (\"format\" is not \"") + kFormat + "\")";
        return std::nullopt;
    }
    if (!j.contains("version") || !j["version"].is_number_integer() ||
        j["version"].get<int>() != kManifestVersion) {
        error =
            "manifest version is not supported (expected " + std::to_string(kManifestVersion) + ")";
        return std::nullopt;
    }
    if (!j.contains("bundles") || !j["bundles"].is_array()) {
        error = "a manifest needs a \"bundles\" list";
        return std::nullopt;
    }
    BundleManifest manifest;
    for (size_t i = 0; i < j["bundles"].size(); ++i) {
        const auto& b = j["bundles"][i];
        const std::string where = "bundles[" + std::to_string(i) + "]: ";
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() ||
            !b.contains("file") || !b["file"].is_string()) {
            error = where + "a bundle needs a \"name\" and a \"file\"";
            return std::nullopt;
        }
        BundleInfo info;
        info.name = b["name"].get<std::string>();
        info.file = b["file"].get<std::string>();
        if (!IsValidBundleName(info.name)) {
            error = where + "\"" + info.name + "\" is not a bundle name (a lower-case path)";
            return std::nullopt;
        }
        if (!IsSafeResourcePath(info.file)) {
            error = where + "file \"" + info.file + "\" is not a safe relative path";
            return std::nullopt;
        }
        if (b.contains("size")) {
            if (!b["size"].is_number_unsigned()) {
                error = where + "\"size\" must be a whole number";
                return std::nullopt;
            }
            info.size = b["size"].get<uint64_t>();
        }
        if (b.contains("crc")) {
            if (!b["crc"].is_number_unsigned() || b["crc"].get<uint64_t>() > 0xFFFFFFFFull) {
                error = where + "\"crc\" must be a 32-bit whole number";
                return std::nullopt;
            }
            info.crc = static_cast<uint32_t>(b["crc"].get<uint64_t>());
        }
        if (b.contains("assets")) {
            if (!b["assets"].is_array()) {
                error = where + "\"assets\" must be a list of names";
                return std::nullopt;
            }
            for (const auto& a : b["assets"]) {
                if (!a.is_string()) {
                    error = where + "\"assets\" must be a list of names";
                    return std::nullopt;
                }
                info.assets.push_back(a.get<std::string>());
            }
        }
        if (manifest.Find(info.name)) {
            error = where + "bundle \"" + info.name + "\" is listed twice";
            return std::nullopt;
        }
        manifest.bundles.push_back(std::move(info));
    }
    return manifest;
}

std::string BundleManifest::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const BundleInfo& b : bundles)
        list.push_back({{"name", b.name},
                        {"file", b.file},
                        {"size", b.size},
                        {"crc", b.crc},
                        {"assets", b.assets}});
    const nlohmann::json j = {
        {"format", kFormat}, {"version", kManifestVersion}, {"bundles", std::move(list)}};
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

const BundleInfo* BundleManifest::Find(std::string_view bundleName) const {
    for (const BundleInfo& b : bundles)
        if (b.name == bundleName)
            return &b;
    return nullptr;
}

}  // namespace engine
