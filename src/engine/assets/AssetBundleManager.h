#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetLoadOperation.h"
#include "engine/assets/BundleFetcher.h"
#include "engine/assets/BundleManifest.h"
#include "engine/fields/Enum.h"
#include "engine/object/Ref.h"
#include "engine/runtime/AsyncOperation.h"

namespace engine {

class AssetBundle;

// What the bundle manager writes to the log besides its errors: its steps too, or nothing.
enum class BundleLogMode { All, ErrorsOnly };
ENGINE_ENUM(BundleLogMode, All, ErrorsOnly)

// Loads assets from the asset bundles of one source, found through the source's manifest
// (BundleManifest). One for the process.
//
// Sources: a local folder (a path or a "file://" address), an "http://" or "https://" base
// address, read through the downloader hook (SetFetcher; the engine's web downloads when none is
// set), or the development source, which makes each bundle on the fly from the assets folder (one
// per folder, as the tool would), so the game runs from its plain assets without building bundles.
class AssetBundleManager {
public:
    static AssetBundleManager& Get();

    void SetLogMode(BundleLogMode mode) { logMode_ = mode; }
    BundleLogMode LogMode() const { return logMode_; }

    // A folder, "file://<folder>" or "http(s)://<base>/". Forgets the manifest.
    void SetSourceUrl(std::string address);
    void SetDevelopmentSource();
    void SetFetcher(BundleFetcher fetcher) { fetcher_ = std::move(fetcher); }

    // Reads the manifest from the source, on a later frame. The operation succeeds once the
    // manifest is read; it fails (logged) when there is no source, the manifest is missing,
    // cannot be downloaded or is not a manifest.
    std::shared_ptr<AsyncOperation> Initialise();
    bool HasManifest() const { return manifest_.has_value(); }
    const BundleManifest* Manifest() const { return manifest_ ? &*manifest_ : nullptr; }

    // Loads a named asset from a bundle, named by its lower-cased folder ("data/common"; the
    // name is lower-cased here too), opening the bundle first when needed. nullptr (logged)
    // when the manager holds no manifest. Otherwise the operation completes on a later
    // frame, yielding none (logged) when the bundle or the asset is absent.
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view bundleName,
                                                       std::string_view assetName, AssetKind kind,
                                                       int priority = 0);
    std::shared_ptr<AssetLoadOperation> LoadTextAssetAsync(std::string_view bundleName,
                                                           std::string_view assetName,
                                                           int priority = 0) {
        return LoadAssetAsync(bundleName, assetName, AssetKind::Text, priority);
    }

    // Forgets the source and the manifest, closes the bundles it opened (their loaded assets
    // stay until unused) and fails its unfinished operations. Keeps the fetcher and the log
    // mode.
    void Reset();

private:
    enum class SourceKind { None, Folder, Http, Development };
    struct Download {
        std::mutex mutex;
        bool done = false;
        FetchResult result;
    };

    void Note(const std::string& message) const;
    std::shared_ptr<Download> StartDownload(const std::string& url);
    static std::optional<FetchResult> Poll(Download& download);
    AssetBundle* OpenFromBytes(std::vector<uint8_t> bytes, const BundleInfo& info,
                               const std::string& source);
    // One step of opening a bundle; false while a download is under way. `bundle` is null
    // afterwards when it could not be opened (logged).
    bool StepOpen(const BundleInfo& info, std::shared_ptr<Download>& download,
                  AssetBundle*& bundle);

    BundleLogMode logMode_ = BundleLogMode::All;
    SourceKind kind_ = SourceKind::None;
    std::filesystem::path folder_;
    std::string baseUrl_;
    BundleFetcher fetcher_;
    std::optional<BundleManifest> manifest_;
    uint64_t generation_ = 0;  // bumped by Reset and new sources: older work gives up
    std::map<std::string, Ref<AssetBundle>, std::less<>> opened_;
    std::map<std::string, std::shared_ptr<Download>, std::less<>> downloads_;
};

}  // namespace engine
