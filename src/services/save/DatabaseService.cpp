/*
 * Keeps the player's documents in memory and saves them in the background. Load fills them from
 * files, backups or the new-user table. From then on Update turns a changed document into JSON,
 * puts the text in its pending slot and wakes the worker, whose SaveDocuments pass empties the
 * slots, writes the files and raises the metadata counters. pendingMutex_ guards the slots and is
 * held briefly, while passMutex_ is held for a whole pass, so marking a document does not wait for
 * the disk. CreateDocumentPackage copies the live documents and counters for the cloud.
 */
#include "services/save/DatabaseService.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "core/Format.h"
#include "core/HashUtility.h"
#include "core/JsonExtension.h"
#include "core/TypeName.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "services/save/EncryptionService.h"
#include "services/save/SaveFileWriter.h"
#include "services/save/SavePaths.h"

namespace services {

namespace {

// "Player" for "Vorrel.Kestrun.Player".
template <class T>
std::string ShortTypeName() {
    const std::string_view full = core::TypeName<T>();
    const std::size_t dot = full.rfind('.');
    return std::string(dot == std::string_view::npos ? full : full.substr(dot + 1));
}

const core::OptionalString& CurrentSaveVersion() {
    static const core::OptionalString version(data::Version::CurrentVersion);
    return version;
}

// Documents a new player gets when even the new-user table cannot be read: empty, at the
// current save version, so the game still runs and saves.
std::shared_ptr<data::NewUserData> EmptyNewUserData() {
    auto table = std::make_shared<data::NewUserData>();
    table->player = std::make_shared<data::Player>();
    table->inventory = std::make_shared<data::Inventory>();
    table->state = std::make_shared<data::State>();
    table->version = std::make_shared<data::Version>();
    table->version->saveVersion = CurrentSaveVersion();
    return table;
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

std::unique_ptr<DatabaseService>& DatabaseService::Holder() {
    static std::unique_ptr<DatabaseService> instance;
    return instance;
}

std::shared_ptr<SaveFileSystem>& DatabaseService::FileSystemHolder() {
    static std::shared_ptr<SaveFileSystem> files;
    return files;
}

DatabaseService& DatabaseService::Instance() {
    std::unique_ptr<DatabaseService>& holder = Holder();
    if (!holder) {
        // The local copy is moved from, not the holder's pointer, so a file system set for tests
        // also serves the instances made after a ResetForTests.
        std::shared_ptr<SaveFileSystem> files = FileSystemHolder();
        holder.reset(new DatabaseService(engine::Paths::PersistentDataPath(), TakeCipher(),
                                         files ? std::move(files) : SaveFileSystem::Posix()));
    }
    return *holder;
}

void DatabaseService::ResetForTests() {
    Holder().reset();
}

void DatabaseService::UseFileSystemForTests(std::shared_ptr<SaveFileSystem> files) {
    FileSystemHolder() = std::move(files);
}

std::shared_ptr<const SaveCipher> DatabaseService::TakeCipher() {
    // Instance() logs "Can not find EncryptionService instance" when there is none.
    const engine::Ref<EncryptionService> service = EncryptionService::Instance();
    if (!service)
        return nullptr;
    std::shared_ptr<const SaveCipher> cipher = service->Cipher();
    if (!cipher)
        engine::Log::Error(
            "EncryptionService has no usable key; the save files can be neither read nor "
            "written");
    return cipher;
}

DatabaseService::DatabaseService(std::filesystem::path folder,
                                 std::shared_ptr<const SaveCipher> cipher,
                                 std::shared_ptr<SaveFileSystem> files)
    : PlayerDocPath(GetSavePath(folder, PlayerFileName)),
      InventoryDocPath(GetSavePath(folder, InventoryFileName)),
      StateDocPath(GetSavePath(folder, StateFileName)),
      VersionDocPath(GetSavePath(folder, VersionFileName)),
      MetadataDocPath(GetSavePath(folder, MetadataFileName)),
      store_(folder, std::move(cipher), std::move(files)),
      worker([this] { SaveDocuments(); }) {
    // A write cut short by the end of the process leaves its temporary file behind.
    store_.RemoveLeftoverTempFiles({std::string(PlayerFileName), std::string(InventoryFileName),
                                    std::string(StateFileName), std::string(VersionFileName),
                                    std::string(MetadataFileName)});
    // Started only now, so no save pass can be writing a temporary file while the leftovers are
    // removed.
    worker.Start();
}

DatabaseService::~DatabaseService() {
    Shutdown();
}

bool DatabaseService::Load() {
    // A second load would replace objects that callers of FindPlayer and its siblings already
    // share, so one loaded document is enough to refuse.
    if (playerDoc || inventoryDoc || stateDoc || versionDoc) {
        engine::Log::Error("The save storage was loaded twice; the documents in use are kept");
        return false;
    }
    // Marks made while loading wake the worker once, at the end, so the first pass sees
    // every document that needs writing.
    struct LoadingScope {
        std::atomic<bool>& loading;
        explicit LoadingScope(std::atomic<bool>& flag) : loading(flag) { loading = true; }
        // Clears the flag even when something throws; left on, it would keep later marks from
        // waking the worker.
        ~LoadingScope() { loading = false; }
    };
    bool created = false;
    {
        const LoadingScope scope(loading_);
        const bool filesExist = VerifyFile();
        // Runs even when VerifyFile found a gap, because the documents that do exist must be
        // loaded before the missing ones are replaced.
        const bool loaded = LoadData();
        if (!filesExist || !loaded) {
            if (filesExist && enableDebug)
                engine::Log::Info("Load data failed");
            created = CreateMissingDocuments();
        }
    }
    // Marks made while loading_ was on woke nobody, so this call stands in for them. It comes
    // after the scope, when loading_ is off again.
    if (AnyMarked() && !shutDown_)
        worker.DoWork();
    return created;
}

bool DatabaseService::VerifyFile() {
    // The metadata file is not in the list, since losing it costs only the counters.
    for (const std::string* path :
         {&VersionDocPath, &PlayerDocPath, &InventoryDocPath, &StateDocPath}) {
        // A backup alone is enough: LoadData reads it in place of the file.
        if (!store_.Exists(*path) && !store_.Exists(GetBackupPath(*path))) {
            if (enableDebug)
                engine::Log::Info(core::Format("File {0} not exist", *path));
            return false;
        }
    }
    return true;
}

bool DatabaseService::LoadData() {
    std::shared_ptr<Metadata> metadata;
    bool result = false;
    try {
        versionDoc = LoadDocument<data::Version>(VersionDocPath);
        // Another save version is recorded as this one (its counters read first); the
        // documents are taken as they are.
        const bool otherVersion = versionDoc && versionDoc->saveVersion != CurrentSaveVersion();
        if (otherVersion) {
            metadata = LoadFromJson<Metadata>(MetadataDocPath);
            versionDoc->saveVersion = CurrentSaveVersion();
            Update(*versionDoc);
        }
        playerDoc = LoadDocument<data::Player>(PlayerDocPath);
        inventoryDoc = LoadDocument<data::Inventory>(InventoryDocPath);
        stateDoc = LoadDocument<data::State>(StateDocPath);
        if (!otherVersion)
            metadata = LoadFromJson<Metadata>(MetadataDocPath);
        result = versionDoc && playerDoc && inventoryDoc && stateDoc;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Log::Warning("Save file corrupted");
        result = false;
    }
    // On a first start nothing loads and no counters are lost, so the warning needs at least one
    // loaded document.
    if (!metadata && (versionDoc || playerDoc || inventoryDoc || stateDoc))
        engine::Log::Warning(
            core::Format("{0} and its backup could not be read; the write counters start at 0",
                         MetadataDocPath));
    const std::lock_guard pass(passMutex_);
    metadataDoc = metadata ? *metadata : Metadata{};
    return result;
}

template <class T>
std::shared_ptr<T> DatabaseService::LoadDocument(const std::string& path) {
    const std::string name = FileNameOf(path);
    if (std::shared_ptr<T> document = TryLoadFromJson<T>(path)) {
        engine::Log::Info(name + " loaded");
        return document;
    }
    if (std::shared_ptr<T> document = TryLoadFromJson<T>(GetBackupPath(path))) {
        engine::Log::Warning(name +
                             " could not be read; restored from its backup (one save older)");
        return document;
    }
    return nullptr;
}

void DatabaseService::LogStartedNew(const std::string& path) const {
    const std::string name = FileNameOf(path);
    if (store_.Exists(path))
        engine::Log::Warning(name + " could not be read, nor its backup; started new (the " +
                             "damaged file is kept as " + FileNameOf(GetBadPath(path)) + ")");
    else if (store_.Exists(GetBackupPath(path)))
        engine::Log::Warning(name + " is missing and its backup could not be read; started new");
    else
        engine::Log::Info(name + " not found; started new");
}

std::shared_ptr<data::NewUserData> DatabaseService::LoadNewUserData() {
    std::shared_ptr<data::NewUserData> table;
    try {
        table = data::NewUserData::Load();  // a missing table is logged by the loader
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    if (!table) {
        engine::Log::Error(
            core::Format("The new-user table {0} could not be read; new documents start empty",
                         std::string(data::NewUserData::TablePath)));
        table = EmptyNewUserData();
    }
    try {
        table->InitData();
    } catch (const std::exception& e) {
        // A broken reward table must not stop the game; the documents stay as read.
        engine::Log::Exception(e);
    }
    return table;
}

bool DatabaseService::CreateMissingDocuments() {
    const bool nothingLoaded = !versionDoc && !playerDoc && !inventoryDoc && !stateDoc;
    if (versionDoc && playerDoc && inventoryDoc && stateDoc)
        return false;
    if (enableDebug)
        engine::Log::Info("Create new save files.");
    newUserData = LoadNewUserData();
    // Only what did not load is replaced; the documents that loaded stay as they are.
    const auto takeNew = [this](auto& document, const auto& fresh, const std::string& path) {
        if (!document) {
            // Logged before the new document is first saved, because LogStartedNew tells a damaged
            // file from a missing one by what is on disk.
            LogStartedNew(path);
            // The table and the live document share one object, so later changes show in
            // newUserData as well.
            document = fresh;
            Update(*document);
        }
    };
    takeNew(versionDoc, newUserData->version, VersionDocPath);
    takeNew(playerDoc, newUserData->player, PlayerDocPath);
    takeNew(inventoryDoc, newUserData->inventory, InventoryDocPath);
    takeNew(stateDoc, newUserData->state, StateDocPath);
    // Counters read from a surviving metadata file belong to documents that are gone. When only
    // some documents were replaced, the counters carry on.
    if (nothingLoaded) {
        const std::lock_guard pass(passMutex_);
        metadataDoc = Metadata{};
    }
    return true;
}

template <class T>
void DatabaseService::Mark(const T& document, Pending& slot) {
    if (enableDebug)
        engine::Log::Info(core::Format("Update {0}", ShortTypeName<T>()));
    std::string text;
    // Serialised before the lock is taken, so the worker is not held up, and into a local, so a
    // failure leaves a text already waiting in the slot untouched.
    try {
        text = SaveHelper::ToJsonText(document, enumConverter);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return;
    }
    {
        // Text and flag change under one lock, so Take cannot see the flag without its text. Two
        // marks before a pass leave one text, so the counter is raised once, not twice.
        const std::lock_guard lock(pendingMutex_);
        slot.text = std::move(text);
        slot.flag = true;
    }
    if (shutDown_) {
        engine::Log::Warning(
            core::Format("{0} was marked after the save storage shut down; it is "
                         "not written",
                         ShortTypeName<T>()));
        return;
    }
    if (!loading_)
        worker.DoWork();
}

void DatabaseService::Update(const data::Player& document) {
    Mark(document, pendingPlayer_);
}

void DatabaseService::Update(const data::Inventory& document) {
    Mark(document, pendingInventory_);
}

void DatabaseService::Update(const data::State& document) {
    Mark(document, pendingState_);
}

void DatabaseService::Update(const data::Version& document) {
    Mark(document, pendingVersion_);
}

void DatabaseService::Shutdown() {
    // Only the first caller gets past the exchange, so the destructor can call this again after
    // quit has done so. The flag is set before the worker stops, so a mark made from here on is
    // warned about and wakes nothing.
    if (shutDown_.exchange(true))
        return;
    if (!worker.Stop(ShutdownWait))
        engine::Log::Error("The save worker did not finish its last pass in time");
}

std::optional<std::string> DatabaseService::Take(Pending& slot) {
    const std::lock_guard lock(pendingMutex_);
    if (!slot.flag)
        return std::nullopt;
    // Cleared before the write, not after it: a mark that arrives while the disk is busy sets the
    // flag again and waits for another pass instead of being lost.
    slot.flag = false;
    return std::move(slot.text);
}

void DatabaseService::Restore(Pending& slot, std::string text) {
    const std::lock_guard lock(pendingMutex_);
    if (slot.flag)
        return;  // a newer text is waiting; it replaces this one anyway
    slot.text = std::move(text);
    slot.flag = true;
}

DatabaseService::WriteResult DatabaseService::WriteTaken(Pending& slot, const std::string& path,
                                                         int32_t& counter) {
    std::optional<std::string> text = Take(slot);
    if (!text)
        return WriteResult::NotMarked;
    try {
        store_.SaveJsonText(*text, path);
    } catch (const std::exception& e) {
        // What is on disk stays readable; the text waits for the next pass.
        LogWriteFailure(e);
        Restore(slot, std::move(*text));
        return WriteResult::Failed;
    }
    NoteWriteWorked();
    // Raised only after a write that worked, so a document whose write failed keeps its old
    // number.
    Metadata::Increment(counter);
    return WriteResult::Written;
}

// With the 60-second interval, failures at 0, 20 and 61 seconds log the first, count the second,
// and log the third with a line saying that 1 more failed. failuresSince_ then stands at 3 and
// failuresNotLogged_ is back at 0.
void DatabaseService::LogWriteFailure(const std::exception& e) {
    ++failuresSince_;
    const auto now = std::chrono::steady_clock::now();
    if (lastFailureLogged_ && now - *lastFailureLogged_ < FailureLogInterval) {
        ++failuresNotLogged_;
        return;
    }
    engine::Log::Exception(e);
    if (failuresNotLogged_ > 0)
        engine::Log::Warning(core::Format("{0} more save writes failed since the last one logged",
                                          failuresNotLogged_));
    failuresNotLogged_ = 0;
    lastFailureLogged_ = now;
}

void DatabaseService::NoteWriteWorked() {
    if (failuresSince_ == 0)
        return;
    engine::Log::Info(core::Format("Saving works again after {0} failed writes ({1} not logged)",
                                   failuresSince_, failuresNotLogged_));
    failuresSince_ = 0;
    failuresNotLogged_ = 0;
    // Forgets the last logged time, so the first failure after a recovery is logged at once, even
    // inside the interval.
    lastFailureLogged_.reset();
}

bool DatabaseService::AnyMarked() const {
    return savePlayer || saveInventory || saveState || saveVersion;
}

void DatabaseService::SaveDocuments() {
    // Held to the end, so the worker and a caller of UpdateAll cannot write the same files
    // together. The mutex is not recursive, so nothing inside a pass may call MetadataSnapshot.
    const std::lock_guard pass(passMutex_);
    // Locals end in reverse order: storePass closes first, then this scope clears inPass_ and
    // wakes the waiters, and passMutex_ is released last. A waiter therefore sees the storage idle
    // only after the store's pass has closed.
    struct PassScope {
        DatabaseService& owner;
        bool tookAny = false;
        explicit PassScope(DatabaseService& service) : owner(service) {
            const std::lock_guard lock(owner.pendingMutex_);
            owner.inPass_ = true;
        }
        ~PassScope() {
            {
                // The waiters hold this mutex while they test their condition, so the change
                // cannot slip in between their test and their sleep.
                const std::lock_guard lock(owner.pendingMutex_);
                owner.inPass_ = false;
                if (tookAny)
                    ++owner.passes_;
            }
            owner.idleChanged_.notify_all();
        }
    } scope(*this);

    if (enableDebug)
        sw.Restart();
    bool wrote = false;
    // The folder is flushed once, when the pass closes, after the metadata's rename.
    const SaveFileStore::Pass storePass(store_);
    const auto write = [&](Pending& slot, const std::string& path, int32_t& counter) {
        const WriteResult result = WriteTaken(slot, path, counter);
        // A failed write counts as taken too, so passes_ grows even when nothing reached the disk.
        scope.tookAny = scope.tookAny || result != WriteResult::NotMarked;
        wrote = wrote || result == WriteResult::Written;
    };
    write(pendingPlayer_, PlayerDocPath, metadataDoc.playerDocVersion);
    write(pendingInventory_, InventoryDocPath, metadataDoc.inventoryDocVersion);
    write(pendingState_, StateDocPath, metadataDoc.stateDocVersion);
    write(pendingVersion_, VersionDocPath, metadataDoc.versionDocVersion);
    // The metadata goes out last because the writes above raise its counters. If player and state
    // were marked and both were written, two counters rise and the file is written once; if no
    // write worked, it is left alone.
    if (wrote) {
        try {
            SaveToJson(metadataDoc, MetadataDocPath);
            NoteWriteWorked();
        } catch (const std::exception& e) {
            // The counters are kept and go out with the next pass.
            LogWriteFailure(e);
        }
    }
    if (enableDebug) {
        sw.Stop();
        const double milliseconds =
            std::chrono::duration<double, std::milli>(sw.ElapsedDuration()).count();
        engine::Log::Info(core::Format("SaveDocuments cost: {0}ms", milliseconds));
    }
}

std::string DatabaseService::GetBackupPath(const std::string& path) {
    return services::GetBackupPath(path);
}

void DatabaseService::UpdateLive() {
    const auto mark = [this](const auto& document) {
        if (document)
            Update(*document);
    };
    mark(versionDoc);
    mark(playerDoc);
    mark(inventoryDoc);
    mark(stateDoc);
}

bool DatabaseService::UpgradeSave() {
    if (enableDebug)
        engine::Log::Info("UpgradeSave");
    if (!versionDoc || !gameSaveManager.UpdateSave(versionDoc->saveVersion.Value()))
        return false;
    versionDoc->saveVersion = CurrentSaveVersion();
    UpdateLive();
    return true;
}

void DatabaseService::UpdateAll() {
    // These marks may wake the worker too, so either its pass or the one below takes a given text.
    // Whichever comes second waits on passMutex_ and finds the taken slots empty, so on return the
    // marks have been tried at least once.
    UpdateLive();
    SaveDocuments();
}

Metadata DatabaseService::MetadataSnapshot() const {
    // Waits for a running pass, disk writes included, so the counters come from between passes and
    // not from the middle of one.
    const std::lock_guard pass(passMutex_);
    return metadataDoc;
}

bool DatabaseService::WaitUntilSavedForTests(std::chrono::milliseconds wait) {
    std::unique_lock lock(pendingMutex_);
    // Take clears a flag before the write is done, so the flags alone are not enough; inPass_
    // covers that gap. A document whose write failed stays marked and keeps the wait going until a
    // later pass writes it or the time runs out.
    return idleChanged_.wait_for(lock, wait, [this] { return !inPass_ && !AnyMarked(); });
}

std::uint64_t DatabaseService::PassesForTests() const {
    const std::lock_guard lock(pendingMutex_);
    return passes_;
}

bool DatabaseService::WaitForPassesForTests(std::uint64_t count, std::chrono::milliseconds wait) {
    std::unique_lock lock(pendingMutex_);
    return idleChanged_.wait_for(lock, wait, [&] { return passes_ >= count; });
}

}  // namespace services

namespace services {

namespace {

template <class T>
CloudDocument MakeCloudDocument(const std::shared_ptr<T>& document, int32_t counter) {
    CloudDocument cloud;
    cloud.data = core::JsonExtension::ToJson(*document);
    // The hash covers exactly the text in data, so that text must not be changed or reformatted
    // afterwards.
    cloud.hash = core::HashUtility::GetMD5Hash(cloud.data);
    cloud.docVersion = counter;
    return cloud;
}

}  // namespace

CloudDocumentPackage DatabaseService::CreateDocumentPackage() const {
    if (!playerDoc || !inventoryDoc || !stateDoc || !versionDoc)
        throw std::logic_error("The save documents are not loaded");
    // One snapshot gives the four counters of the same moment. They count finished writes, so a
    // change still waiting for the worker is already in the text but not yet in its counter.
    const Metadata counters = MetadataSnapshot();
    CloudDocumentPackage package;
    package.player = MakeCloudDocument(playerDoc, counters.playerDocVersion);
    package.inventory = MakeCloudDocument(inventoryDoc, counters.inventoryDocVersion);
    package.state = MakeCloudDocument(stateDoc, counters.stateDocVersion);
    package.version = MakeCloudDocument(versionDoc, counters.versionDocVersion);
    return package;
}

}  // namespace services
