/*
 * Loads assets by bundle and asset name, opening a bundle when it is first needed from a folder,
 * over HTTP or straight from the assets folder. The order of calls matters: choose a source, let
 * Initialise read the manifest, then ask for assets. Both kinds of request run as jobs on the
 * AsyncLoadQueue, which return false while a download is pending and true once they are over.
 * Reset raises a generation number that the jobs compare with their own, so work queued for an
 * earlier source fails instead of using the new one.
 */
#include "engine/assets/AssetBundleManager.h"
#include "engine/assets/WebBundleFetcher.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AsyncLoadQueue.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleWriter.h"
#include "engine/runtime/Engine.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace engine {

namespace {

// Makes Finish and Fail callable from the job in Initialise, which ends the operation from outside
// the class.
class ManagerOperation final : public AsyncOperation {
public:
    using AsyncOperation::Fail;
    using AsyncOperation::Finish;
};

// A text shorter than the prefix gives false, since substr returns just what there is.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void Error(const std::string& message) {
    Log::Error("AssetBundleManager: " + message);
}

}  // namespace

AssetBundleManager& AssetBundleManager::Get() {
    return Engine::Get().Local<AssetBundleManager>();
}

// Progress messages appear only in BundleLogMode::All; failures go through Error, which does not
// look at the mode.
void AssetBundleManager::Note(const std::string& message) const {
    if (logMode_ == BundleLogMode::All)
        Log::Info("AssetBundleManager: " + message);
}

void AssetBundleManager::Reset() {
    ++generation_;
    kind_ = SourceKind::None;
    folder_.clear();
    baseUrl_.clear();
    manifest_.reset();
    downloads_.clear();
    // The map is emptied before the bundles unload, so opened_ never lists one that is being
    // closed. The clear is needed because a moved-from map has no guaranteed contents.
    auto opened = std::move(opened_);
    opened_.clear();
    // Only bundles this manager opened are closed, and handles that have expired are skipped.
    // Unload(false) keeps assets loaded from them alive while they are in use.
    for (auto& [name, bundle] : opened)
        if (bundle)
            bundle->Unload(false);
}

void AssetBundleManager::SetSourceUrl(std::string address) {
    Reset();
    if (StartsWith(address, "http://") || StartsWith(address, "https://")) {
        kind_ = SourceKind::Http;
        baseUrl_ = std::move(address);
        // File names are appended directly to the base, so it has to end in a slash. The prefix
        // match above means the text is not empty, as back() requires.
        if (baseUrl_.back() != '/')
            baseUrl_ += '/';
        Note("source " + baseUrl_);
        return;
    }
    // The seven characters removed are the scheme and its two slashes; a third slash stays as the
    // root of an absolute path.
    if (StartsWith(address, "file://"))
        address.erase(0, 7);
    kind_ = SourceKind::Folder;
    folder_ = address;
    Note("source folder " + folder_.string());
}

void AssetBundleManager::SetDevelopmentSource() {
    Reset();
    kind_ = SourceKind::Development;
    Note("development source: bundles are made from the assets folder");
}

std::shared_ptr<AssetBundleManager::Download> AssetBundleManager::StartDownload(
    const std::string& url) {
    auto download = std::make_shared<Download>();
    Note("downloading " + url);
    // The callback holds the Download itself, so a report that arrives after a Reset still has
    // somewhere to go. The lock lets the fetcher report from another thread while a job polls.
    auto done = [download](FetchResult result) {
        std::lock_guard lock(download->mutex);
        if (download->done)
            return;  // a second report is ignored
        download->result = std::move(result);
        download->done = true;
    };
    if (!fetcher_)
        fetcher_ = WebBundleFetcher();
    try {
        fetcher_(url, done);
    } catch (const std::exception& e) {
        // An exception is turned into a failed result, so waiting jobs do not poll for ever. If
        // the fetcher had reported before it threw, that first result stands.
        done({false, {}, std::string("the downloader threw: ") + e.what()});
    }
    return download;
}

// Gives a copy of the result and leaves the original in place, because several loads may share one
// download and each has to read it.
std::optional<FetchResult> AssetBundleManager::Poll(Download& download) {
    std::lock_guard lock(download.mutex);
    if (!download.done)
        return std::nullopt;
    return download.result;
}

std::shared_ptr<AsyncOperation> AssetBundleManager::Initialise() {
    auto operation = std::make_shared<ManagerOperation>();
    // The old manifest goes at once, not when the job runs: until the new one is read,
    // LoadAssetAsync refuses requests.
    manifest_.reset();
    const uint64_t generation = generation_;
    std::shared_ptr<Download> download;
    // The job keeps its own copy of `download`, null at first. The lambda is mutable so that a
    // download started in one run is still there to poll in the next.
    AsyncLoadQueue::Instance().Add(0, [this, operation, generation, download]() mutable {
        if (generation != generation_) {
            Error("initialisation abandoned: the manager was reset");
            operation->Fail();
            return true;
        }
        std::optional<std::string> text;
        std::string where;
        switch (kind_) {
            case SourceKind::None:
                Error("no source set; call SetSourceUrl or SetDevelopmentSource first");
                operation->Fail();
                return true;
            case SourceKind::Development: {
                std::string error;
                auto bundles = BundleWriter::FindBundles(Paths::AssetsPath(), error);
                if (!bundles) {
                    Error("development source: " + error);
                    operation->Fail();
                    return true;
                }
                BundleManifest manifest;
                // A size of 0 makes OpenFromBytes skip its check, as these bundles are built only
                // when they are opened. The folder takes the place of the file name, and StepOpen
                // appends it to the assets path.
                for (auto& b : *bundles)
                    manifest.bundles.push_back({b.name, b.relativeFolder, 0, 0, b.assets});
                Note("development manifest of " + std::to_string(manifest.bundles.size()) +
                     " bundles");
                manifest_ = std::move(manifest);
                operation->Finish();
                return true;
            }
            case SourceKind::Folder: {
                where = (folder_ / BundleManifest::kFileName).string();
                text = ReadTextFile(folder_ / BundleManifest::kFileName);
                if (!text) {
                    Error("manifest " + where + " not found");
                    operation->Fail();
                    return true;
                }
                break;
            }
            case SourceKind::Http: {
                where = baseUrl_ + BundleManifest::kFileName;
                if (!download)
                    download = StartDownload(where);
                auto result = Poll(*download);
                if (!result)
                    return false;
                if (!result->ok) {
                    Error("manifest " + where + " could not be downloaded: " + result->error);
                    operation->Fail();
                    return true;
                }
                text.emplace(result->bytes.begin(), result->bytes.end());
                break;
            }
        }
        // Only the folder and HTTP sources get this far, and both have filled `text` by now; the
        // other cases have returned.
        std::string error;
        auto manifest = BundleManifest::Parse(*text, error);
        if (!manifest) {
            Error("manifest " + where + " refused: " + error);
            operation->Fail();
            return true;
        }
        Note("manifest " + where + " read: " + std::to_string(manifest->bundles.size()) +
             " bundles");
        manifest_ = std::move(manifest);
        operation->Finish();
        return true;
    });
    return operation;
}

AssetBundle* AssetBundleManager::OpenFromBytes(std::vector<uint8_t> bytes, const BundleInfo& info,
                                               const std::string& source) {
    // The size is compared first, so the checksum is worked out only for bytes of the right
    // length. A size of 0 in the manifest turns off both comparisons.
    if (info.size != 0 && (bytes.size() != info.size || bundleformat::Crc32(bytes) != info.crc)) {
        Error("bundle " + source + " does not match the manifest (stale or incomplete)");
        return nullptr;
    }
    AssetBundle* bundle = AssetBundle::LoadFromMemory(std::move(bytes), source);
    if (!bundle)
        return nullptr;
    if (bundle->Name() != info.name) {
        Error("bundle " + source + " holds \"" + bundle->Name() + "\", not \"" + info.name + "\"");
        // Closed again so that the unexpected name does not stay taken in the list of loaded
        // bundles. Nothing has been loaded from it yet, so no asset is lost.
        bundle->Unload(true);
        return nullptr;
    }
    Note("opened bundle " + info.name);
    opened_[info.name] = Ref<AssetBundle>(bundle);
    return bundle;
}

// Makes one attempt at opening a bundle. False means its download is still running, and the caller
// must come back with the same `download`; true means the attempt is over, with `bundle` null if
// it failed. Only the HTTP source ever waits.
bool AssetBundleManager::StepOpen(const BundleInfo& info, std::shared_ptr<Download>& download,
                                  AssetBundle*& bundle) {
    bundle = nullptr;
    switch (kind_) {
        case SourceKind::None:
            return true;
        case SourceKind::Folder: {
            const auto file = folder_ / info.file;
            auto bytes = ReadBinaryFile(file);
            if (!bytes) {
                Error("bundle " + file.string() + " not found");
                return true;
            }
            bundle = OpenFromBytes(std::move(*bytes), info, file.string());
            return true;
        }
        case SourceKind::Development: {
            std::string error;
            auto bytes =
                BundleWriter::BuildBundle(Paths::AssetsPath() / info.file, info.name, error);
            if (!bytes) {
                Error("development bundle " + info.name + ": " + error);
                return true;
            }
            bundle = OpenFromBytes(std::move(*bytes), info, "assets folder " + info.file);
            return true;
        }
        case SourceKind::Http: {
            // Loads waiting for the same bundle share one download.
            if (!download) {
                auto it = downloads_.find(info.name);
                download = it != downloads_.end()
                               ? it->second
                               : downloads_.emplace(info.name, StartDownload(baseUrl_ + info.file))
                                     .first->second;
            }
            auto result = Poll(*download);
            if (!result)
                return false;
            // Taken out so that a later load, for instance after a failure, starts afresh. The
            // pointers are compared because another waiting load may have removed this download
            // already and a newer one may stand under the same name, which must stay.
            if (auto it = downloads_.find(info.name);
                it != downloads_.end() && it->second == download)
                downloads_.erase(it);
            if (!result->ok) {
                Error("bundle " + baseUrl_ + info.file +
                      " could not be downloaded: " + result->error);
                return true;
            }
            bundle = OpenFromBytes(std::move(result->bytes), info, baseUrl_ + info.file);
            return true;
        }
    }
    return true;
}

std::shared_ptr<AssetLoadOperation> AssetBundleManager::LoadAssetAsync(std::string_view bundleName,
                                                                       std::string_view assetName,
                                                                       AssetKind kind,
                                                                       int priority) {
    // This lowered name is used for every lookup below, and FindLoaded compares exactly, so
    // bundles are expected to have lower-case names.
    const std::string bundle = Lower(bundleName);
    // Without a manifest the result is a null pointer and not a failed operation, so callers have
    // to test it before use.
    if (!manifest_) {
        Error("no manifest (Initialise first); \"" + std::string(assetName) + "\" of bundle \"" +
              bundle + "\" not loaded");
        return nullptr;
    }
    auto operation =
        std::make_shared<AssetLoadOperation>(bundle + "/" + std::string(assetName), kind);
    operation->SetPriority(priority);
    const uint64_t generation = generation_;
    std::shared_ptr<Download> download;
    AsyncLoadQueue::Instance().Add(priority, [this, operation, generation, bundle, download,
                                              asset = std::string(assetName)]() mutable {
        // The manifest is tested as well, because Initialise drops it without changing the
        // generation.
        if (generation != generation_ || !manifest_) {
            Error("\"" + operation->Path() + "\" not loaded: the manager was reset");
            operation->Failed();
            return true;
        }
        AssetBundle* opened = nullptr;
        // A handle whose bundle was unloaded elsewhere counts as not open, and the bundle is then
        // looked for or opened again.
        if (auto it = opened_.find(bundle); it != opened_.end() && it->second)
            opened = it->second.Get();
        // A bundle opened directly through AssetBundle is used as it is, without comparing it with
        // the manifest; opening a second one of that name would be refused. It is not added to
        // opened_, so Reset leaves it open.
        if (!opened)
            opened = AssetBundle::FindLoaded(bundle);
        if (!opened) {
            // Looked up again in each run and not captured, since another Initialise may have
            // replaced the manifest while a download was pending.
            const BundleInfo* info = manifest_->Find(bundle);
            if (!info) {
                Error("bundle \"" + bundle + "\" is not in the manifest");
                operation->Failed();
                return true;
            }
            if (!StepOpen(*info, download, opened))
                return false;
            if (!opened) {
                operation->Failed();
                return true;
            }
        }
        Asset* loaded = opened->LoadAsset(asset, operation->Kind());
        if (loaded)
            operation->Succeed(*loaded);
        else
            operation->Failed();
        return true;
    });
    return operation;
}

}  // namespace engine
