#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

#include "core/Timer.h"
#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Subscription.h"
#include "engine/system/Stopwatch.h"
#include "services/cloud/CloudRecords.h"
#include "services/save/WorkerThread.h"

namespace services {

// Keeps a copy of the four save documents on the account server: the whole package first
// and after any failure (Full), afterwards RFC 6902 JSON Patches from the copy the server
// last confirmed (Diff). Every syncPeriod seconds (or on Sync) it takes the documents on
// the main thread, lets its worker build the patches and hashes, and sends the request on
// the next frame. One sync is in flight at a time; its reply confirms the very package it
// carried. Replies come from the account service's events on the main thread.
class CloudStorageService : public engine::Component {
public:
    enum class SyncMode : int32_t { Full = 0, Diff = 1 };
    using PackageSource = std::function<CloudDocumentPackage()>;

    float syncPeriod = 60;
    int32_t uploadRetry = 2;
    bool enableDebug = true;

    static constexpr auto DeclaredFields() {
        using T = CloudStorageService;
        return std::make_tuple(engine::Field("syncPeriod", &T::syncPeriod),
                               engine::Field("uploadRetry", &T::uploadRetry),
                               engine::Field("enableDebug", &T::enableDebug));
    }

    // The registered store, else the first in the scene; nullptr after "Can not find
    // CloudStorageService instance".
    static CloudStorageService* Instance();
    // Where the documents come from (tests); empty restores DatabaseService's.
    static void SetPackageSource(PackageSource source);

    // Starts syncing from the server's copy (none: the first sync uploads everything),
    // subscribing the replies. A second call stops the first worker first.
    void Initialize(std::shared_ptr<const CloudDocumentPackage> serverPackage, SyncMode mode);
    // Takes the documents and has the worker build the request. Nothing while not
    // initialised, while syncing is off, or while a sync is under way.
    void Sync();
    void Shutdown();

    bool EnableSync() const { return enableSync_; }
    void SetEnableSync(bool enable) { enableSync_ = enable; }
    SyncMode Mode() const { return syncMode_; }
    int32_t UploadCounter() const { return uploadCounter_; }
    const std::shared_ptr<const CloudDocumentPackage>& ServerPackage() const {
        return serverPackage_;
    }
    const std::shared_ptr<const CloudDocumentPackage>& LocalPackage() const {
        return localPackage_;
    }
    // A sync taken and not yet answered (or found unchanged).
    bool SyncUnderWay() const { return underWay_; }

    void OnReplyUploadCloudDocument(CloudStorageResult result);
    void OnReplySyncCloudDocument(CloudStorageResult result);

    // The patches from `server` to `local`: fills local's texts and hashes with the patched
    // texts (LF line ends) and answers whether anything changed. Pure, for the worker.
    static bool BuildPatchPackage(const CloudDocumentPackage& server, CloudDocumentPackage& local,
                                  CloudPatchPackage& patches);

    void Awake() override;
    // Sends a request the worker has built; starts a sync every syncPeriod seconds.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Job {
        SyncMode mode;
        CloudDocumentPackage local;
        std::shared_ptr<const CloudDocumentPackage> server;
    };
    struct Built {
        SyncMode mode;
        std::shared_ptr<const CloudDocumentPackage> local;
        std::shared_ptr<const CloudPatchPackage> patches;
        bool changed = false;
        bool failed = false;
    };

    // The worker's work: builds the request of the waiting job.
    void BuildSync();
    void SendBuilt(Built built);
    void StopWorker();

    std::shared_ptr<const CloudDocumentPackage> serverPackage_;
    std::shared_ptr<const CloudDocumentPackage> localPackage_;
    // The package of the request waiting for its reply.
    std::shared_ptr<const CloudDocumentPackage> inFlight_;
    SyncMode syncMode_ = SyncMode::Full;
    bool initialized_ = false;
    bool enableSync_ = false;
    int32_t uploadCounter_ = 0;
    bool underWay_ = false;
    std::unique_ptr<WorkerThread> worker_;
    core::Timer timer_;
    engine::Stopwatch sw_;
    std::vector<engine::Subscription> replies_;

    // Shared with the worker.
    std::mutex mutex_;
    std::optional<Job> job_;
    std::optional<Built> built_;

    static inline engine::Ref<CloudStorageService> instance_;
};

ENGINE_ENUM(CloudStorageService::SyncMode, Full, Diff)

}  // namespace services

CORE_TYPE_NAME(services::CloudStorageService, "Vorrel.Kestrun.CloudStorageService");
