#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonOptions.h"
#include "data/document/Inventory.h"
#include "data/document/NewUserData.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/document/Version.h"
#include "engine/system/Stopwatch.h"
#include "services/cloud/CloudRecords.h"
#include "services/save/GameSaveManager.h"
#include "services/save/Metadata.h"
#include "services/save/SaveCipher.h"
#include "services/save/SaveFileStore.h"
#include "services/save/WorkerThread.h"

namespace services {

// The save storage of the player's documents: "Player.json", "Inventory.json",
// "State.json", "Version.json" and "Metadata.json" in the persistent data folder, each
// with its "_<name>" backup (the file format and rotation are SaveFileStore's).
//
// Calling order (main thread): Instance(), Load() once, take the documents with
// FindPlayer/FindInventory/FindState, Update(document) after every change, Shutdown() at
// quit.
//
// Threads: Update serialises the document on the calling thread and hands the JSON text to
// the save worker ("Worker"), which encrypts and writes every marked text in one pass and
// then the metadata file. The worker never reads a live document, so the server's
// operations need no lock. Several marks before the worker wakes cost one write; the
// latest text wins.
//
// Loading is per document: each one comes from its file, else its backup, else (alone)
// from the new-user table, so one damaged file never resets the others. Each of the four
// documents logs one line saying which it was.
class DatabaseService {
public:
    static constexpr std::string_view PlayerFileName = "Player.json";
    static constexpr std::string_view InventoryFileName = "Inventory.json";
    static constexpr std::string_view StateFileName = "State.json";
    static constexpr std::string_view VersionFileName = "Version.json";
    static constexpr std::string_view MetadataFileName = "Metadata.json";
    // How long Shutdown waits for the worker's last pass.
    static constexpr std::chrono::milliseconds ShutdownWait{3000};
    // A disk that keeps failing logs one failed write per this long; the others are counted
    // and reported with the next line.
    static constexpr std::chrono::seconds FailureLogInterval{60};

    // The one storage, made on first use (main thread): takes the cipher of
    // EncryptionService::Instance(), removes "<name>.tmp" files a killed write left behind
    // and starts the worker.
    static DatabaseService& Instance();
    // Shuts the storage down (its worker writes what is marked) and forgets it, so the next
    // Instance() starts afresh.
    static void ResetForTests();
    // The file system the next Instance() saves through (null: the real one); tests stand a
    // model of a disk that loses power there.
    static void UseFileSystemForTests(std::shared_ptr<SaveFileSystem> files);

    ~DatabaseService();
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    // Loads every document from its file or backup; a document that neither yields is
    // taken from the new-user table (after its InitData) and marked for saving. True when
    // any document was created new. Call once, before the documents are taken.
    bool Load();

    // Marks the document for saving: its JSON text is taken now and the worker is woken.
    void Update(const data::Player& document);
    void Update(const data::Inventory& document);
    void Update(const data::State& document);
    void Update(const data::Version& document);

    // Stops the worker after its last pass, waiting up to ShutdownWait for it; a mark made
    // before is written. Later marks are not written.
    void Shutdown();

    // One save pass (the worker's work): writes each marked text, then "Metadata.json". A
    // failed write is logged (at most one line per FailureLogInterval while writes keep
    // failing) and leaves its document marked for the next pass; the other documents are
    // still written. A pass with nothing marked writes nothing.
    void SaveDocuments();

    // True when each of the version, player, inventory and state files exists, or its
    // backup does, tested in that order.
    bool VerifyFile();
    // Loads the documents that load (each from its file, else its backup). A save version
    // other than "1.0.1" is rewritten as "1.0.1"; the documents are taken as they are. True
    // when the version, player, inventory and state documents all loaded; a missing or
    // unreadable "Metadata.json" starts the counters at 0.
    bool LoadData();

    // The document of the file, else of its backup; nullptr when neither yields one.
    template <class T>
    std::shared_ptr<T> LoadFromJson(const std::string& path) {
        if (std::shared_ptr<T> document = TryLoadFromJson<T>(path))
            return document;
        return TryLoadFromJson<T>(GetBackupPath(path));
    }
    // The document of the file when it exists and verifies; nullptr otherwise.
    template <class T>
    std::shared_ptr<T> TryLoadFromJson(const std::string& path) {
        std::optional<T> document = store_.TryLoadFromJson<T>(path);
        return document ? std::make_shared<T>(std::move(*document)) : nullptr;
    }
    // Writes the document now, on the calling thread, with the backup rotation. Throws on
    // failure.
    template <class T>
    void SaveToJson(const T& document, const std::string& path) {
        store_.SaveToJson(document, path, enumConverter);
    }
    // "{0}/_{1}" from the folder part and the file-name part of the path.
    static std::string GetBackupPath(const std::string& path);

    // Runs the save upgrade chain from the loaded save version; on success sets the
    // version to "1.0.1" and marks all four documents. Nothing calls it.
    bool UpgradeSave();
    // Marks all four documents and runs a save pass on the calling thread. Nothing calls it.
    void UpdateAll();

    // The live documents, shared with the server; nullptr before Load.
    std::shared_ptr<data::Player> FindPlayer() const { return playerDoc; }
    std::shared_ptr<data::Inventory> FindInventory() const { return inventoryDoc; }
    std::shared_ptr<data::State> FindState() const { return stateDoc; }
    std::shared_ptr<data::Version> FindVersion() const { return versionDoc; }
    // A copy of the counters as they stand.
    Metadata MetadataSnapshot() const;

    // The four documents for the cloud copy (main thread, like every change of them): for
    // player, inventory, state and version, the compact JSON text, its MD5 and the
    // document's save counter. Throws std::logic_error before Load.
    CloudDocumentPackage CreateDocumentPackage() const;

    // Test seams: the file store (to swap its writer) and the worker (to hold it).
    SaveFileStore& Store() { return store_; }
    WorkerThread& Worker() { return worker; }
    // Waits until no document is marked and no pass is running (false on time-out).
    bool WaitUntilSavedForTests(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // How many passes found something to write, and a wait until that many have ended.
    std::uint64_t PassesForTests() const;
    bool WaitForPassesForTests(std::uint64_t count,
                               std::chrono::milliseconds wait = std::chrono::seconds(5));
    // Whether each document is marked and waits for a save pass.
    bool PlayerMarked() const { return savePlayer; }
    bool InventoryMarked() const { return saveInventory; }
    bool StateMarked() const { return saveState; }
    bool VersionMarked() const { return saveVersion; }

    // The new-user table, when Load created documents from it; nullptr otherwise.
    std::shared_ptr<data::NewUserData> newUserData;
    std::shared_ptr<data::Player> playerDoc;
    std::shared_ptr<data::Inventory> inventoryDoc;
    std::shared_ptr<data::State> stateDoc;
    std::shared_ptr<data::Version> versionDoc;
    // Writes enumerations as names.
    const std::vector<core::JsonConverter> enumConverter = SaveHelper::DefaultConverters;
    // The save upgrade chain; empty.
    GameSaveManager gameSaveManager;
    // Times a save pass when enableDebug is on (used under passMutex_ only).
    engine::Stopwatch sw;
    // Extra log lines; off, and nothing turns it on.
    std::atomic<bool> enableDebug{false};

    const std::string PlayerDocPath;
    const std::string InventoryDocPath;
    const std::string StateDocPath;
    const std::string VersionDocPath;
    const std::string MetadataDocPath;

private:
    // One document's slot between the main thread and the worker.
    struct Pending {
        std::atomic<bool>& flag;
        std::string text;  // guarded by pendingMutex_
    };

    DatabaseService(std::filesystem::path folder, std::shared_ptr<const SaveCipher> cipher,
                    std::shared_ptr<SaveFileSystem> files);

    static std::unique_ptr<DatabaseService>& Holder();
    static std::shared_ptr<SaveFileSystem>& FileSystemHolder();
    static std::shared_ptr<const SaveCipher> TakeCipher();

    template <class T>
    void Mark(const T& document, Pending& slot);
    // Takes the slot's text and clears its flag; nullopt when it is not marked.
    std::optional<std::string> Take(Pending& slot);
    // Puts a text whose write failed back, unless a newer one arrived meanwhile.
    void Restore(Pending& slot, std::string text);
    enum class WriteResult { NotMarked, Written, Failed };
    // Takes the slot's text and writes it; a failure is logged and the text put back.
    WriteResult WriteTaken(Pending& slot, const std::string& path, int32_t& counter);
    bool AnyMarked() const;
    // Logs a failed write, or counts it when one was logged less than FailureLogInterval
    // ago; a write that works again reports what was counted (under passMutex_).
    void LogWriteFailure(const std::exception& e);
    void NoteWriteWorked();
    void UpdateLive();
    // The document of the file, else of its backup, logging one line for what it found:
    // "<name> loaded", or restored from its backup. nullptr (and no line) when neither yields.
    template <class T>
    std::shared_ptr<T> LoadDocument(const std::string& path);
    // The line for a document taken from the new-user table: damaged in both copies, its
    // backup damaged, or not there at all.
    void LogStartedNew(const std::string& path) const;
    // Replaces the documents that did not load with the new-user table's (marked for
    // saving). True when it replaced any.
    bool CreateMissingDocuments();
    std::shared_ptr<data::NewUserData> LoadNewUserData();

    SaveFileStore store_;
    mutable std::mutex passMutex_;  // one save pass, or Load, at a time
    // Written by the save pass; read or replaced by others only under passMutex_
    // (MetadataSnapshot).
    Metadata metadataDoc;
    // A document is marked: its text waits in the pending slot (set under pendingMutex_).
    std::atomic<bool> savePlayer{false};
    std::atomic<bool> saveInventory{false};
    std::atomic<bool> saveState{false};
    std::atomic<bool> saveVersion{false};
    // The failed writes since the last logged one (under passMutex_).
    std::optional<std::chrono::steady_clock::time_point> lastFailureLogged_;
    int failuresSince_ = 0;      // failed writes since the disk last took one
    int failuresNotLogged_ = 0;  // of those, not logged
    mutable std::mutex pendingMutex_;
    std::condition_variable idleChanged_;
    bool inPass_ = false;       // guarded by pendingMutex_
    std::uint64_t passes_ = 0;  // guarded by pendingMutex_
    Pending pendingPlayer_{savePlayer, {}};
    Pending pendingInventory_{saveInventory, {}};
    Pending pendingState_{saveState, {}};
    Pending pendingVersion_{saveVersion, {}};
    std::atomic<bool> shutDown_{false};
    std::atomic<bool> loading_{false};  // marks wait to wake the worker until Load ends
    // Last: stopped and joined before anything its work touches goes away.
    WorkerThread worker;
};

}  // namespace services
