// Cost of one save pass of three document-sized JSON texts (rotation, AES, HMAC, flushed
// replace, the folder flushed once), against writing the same bytes unencrypted with the
// same flushes (each file, then the folder once); and the same for the storage's own pass
// over the player's real documents.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../tests/engine/system/TempFolder.h"
#include "core/JsonExtension.h"
#include "data/document/NewUserData.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Paths.h"
#include "services/save/DatabaseService.h"
#include "services/save/EncryptionService.h"
#include "services/save/SaveCipher.h"
#include "services/save/SaveFileStore.h"
#include "services/save/SaveFileWriter.h"
#include "services/save/SaveHelper.h"

namespace {

using BenchFolder = engine::testing::TempFolder;

// Compact JSON of about `bytes` bytes, shaped like a document: named entries with numbers.
std::string DocumentJson(const std::string& name, std::size_t bytes) {
    nlohmann::ordered_json document = {
        {"name", name}, {"gold", 12500}, {"items", nlohmann::json::array()}};
    for (int id = 1; document.dump().size() < bytes; ++id)
        document["items"].push_back(
            {{"id", id}, {"type", "Character"}, {"count", id * 3}, {"isNew", false}});
    return document.dump();
}

struct Documents {
    std::vector<std::string> names{"Player.json", "Inventory.json", "State.json"};
    std::vector<std::string> texts{DocumentJson("Player", 2000), DocumentJson("Inventory", 6000),
                                   DocumentJson("State", 4000)};
    std::int64_t Bytes() const {
        std::int64_t total = 0;
        for (const std::string& text : texts)
            total += static_cast<std::int64_t>(text.size());
        return total;
    }
};

std::shared_ptr<const services::SaveCipher> BenchCipher() {
    return services::SaveCipher::Derive(
        {"bench-password", "bench-password-salt", "bench-iv-password", "bench-iv-salt", 32, 16});
}

// Writes the texts plain as one pass: each file replaced and flushed, the folder flushed
// once after the last rename, as the storage's pass does.
void PlainPass(const std::filesystem::path& folder, const std::vector<std::string>& names,
               const std::vector<std::string>& texts) {
    services::SaveFileSystem& files = *services::SaveFileSystem::Posix();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const services::ByteView parts[] = {
            {reinterpret_cast<const std::uint8_t*>(texts[i].data()), texts[i].size()}};
        services::ReplaceFile(files, services::GetSavePath(folder, names[i]), parts);
    }
    files.FlushFolderOf(services::GetSavePath(folder, names.front()));
}

// What the save worker does: rotate each previous file to its backup, encrypt, HMAC, write.
void BM_SavePassEncrypted(benchmark::State& state) {
    const BenchFolder folder;
    const Documents documents;
    services::SaveFileStore store(folder.Path(), BenchCipher());
    for (auto _ : state) {
        const services::SaveFileStore::Pass pass(store);
        for (std::size_t i = 0; i < documents.texts.size(); ++i)
            store.SaveJsonText(documents.texts[i], store.GetPath(documents.names[i]));
    }
    state.SetBytesProcessed(state.iterations() * documents.Bytes());
}
BENCHMARK(BM_SavePassEncrypted)->Unit(benchmark::kMicrosecond);

// The same without the backup copies: encryption, HMAC and the flushed replace, each file
// saved alone (its folder flushed after it).
void BM_SavePassEncryptedNoBackup(benchmark::State& state) {
    const BenchFolder folder;
    const Documents documents;
    const auto cipher = BenchCipher();
    for (auto _ : state)
        for (std::size_t i = 0; i < documents.texts.size(); ++i)
            services::SaveHelper::SaveTextEx(
                documents.texts[i], services::GetSavePath(folder.Path(), documents.names[i]),
                cipher.get());
    state.SetBytesProcessed(state.iterations() * documents.Bytes());
}
BENCHMARK(BM_SavePassEncryptedNoBackup)->Unit(benchmark::kMicrosecond);

// The same bytes as plain text, written with the same flushes.
void BM_SavePassPlain(benchmark::State& state) {
    const BenchFolder folder;
    const Documents documents;
    for (auto _ : state)
        PlainPass(folder.Path(), documents.names, documents.texts);
    state.SetBytesProcessed(state.iterations() * documents.Bytes());
}
BENCHMARK(BM_SavePassPlain)->Unit(benchmark::kMicrosecond);

// The storage over a folder of its own, with the shipped new-user documents grown to a
// player some weeks in (40 owned characters, 60 level chapters). Its worker is held, so
// every pass runs on the benchmark's thread.
class BenchDatabase {
public:
    BenchDatabase() {
        engine::Paths::SetPersistentDataPath(folder_.Path());
        engine::Engine::Get();
        AddEncryptionService();
        services::DatabaseService& database = services::DatabaseService::Instance();
        database.Load();
        database.WaitUntilSavedForTests();
        Grow(database);
        database.Worker().HoldForTests();
    }
    ~BenchDatabase() {
        services::DatabaseService::Instance().Worker().ReleaseForTests();
        services::DatabaseService::ResetForTests();
        engine::Engine::Reset();
        engine::Paths::ResetForTests();
    }

    services::DatabaseService& Database() const { return services::DatabaseService::Instance(); }
    // The JSON texts one pass writes: the three documents and the counters.
    std::vector<std::string> Texts() const {
        const services::DatabaseService& database = Database();
        return {services::SaveHelper::ToJsonText(*database.FindPlayer()),
                services::SaveHelper::ToJsonText(*database.FindInventory()),
                services::SaveHelper::ToJsonText(*database.FindState()),
                services::SaveHelper::ToJsonText(database.MetadataSnapshot())};
    }

private:
    static void AddEncryptionService() {
        engine::GameObject& holder = engine::GameObject::Create("Crypto");
        holder.SetActive(false);  // its fields are set before it derives its key
        auto& service = holder.AddComponent<services::EncryptionService>();
        service.password = "bench-password";
        service.passwordSalt = "bench-password-salt";
        service.ivPassword = "bench-iv-password";
        service.ivSalt = "bench-iv-salt";
        holder.SetActive(true);
    }

    static void Grow(services::DatabaseService& database) {
        nlohmann::ordered_json table = {
            {"player", nlohmann::ordered_json::parse(
                           services::SaveHelper::ToJsonText(*database.FindPlayer()))},
            {"inventory", {{"CharacterItems", nlohmann::ordered_json::object()}}},
            {"state", {{"LevelChapterStates", nlohmann::ordered_json::object()}}},
            {"version", {{"saveVersion", "1.0.1"}}}};
        for (int id = 1001; id <= 1040; ++id)
            table["inventory"]["CharacterItems"][std::to_string(id)] = {
                {"ItemID", std::to_string(id)}, {"IsNewFlag", id % 3 == 0}};
        for (int id = 101; id <= 160; ++id)
            table["state"]["LevelChapterStates"][std::to_string(id)] = {
                {"LevelChapterID", id},
                {"LevelChapterStarNumber", id % 4},
                {"IsUnlock", true},
                {"IsNew", false}};
        auto grown = core::JsonExtension::FromJson<data::NewUserData>(table.dump());
        *database.FindInventory() = std::move(*grown.inventory);
        *database.FindState() = std::move(*grown.state);
    }

    BenchFolder folder_;
};

// One pass of the storage: each document serialised on the caller, then encrypted, its
// previous file rotated to the backup, written with a flushed replace, and the counters.
void BM_DatabaseSavePass(benchmark::State& state) {
    const BenchDatabase bench;
    services::DatabaseService& database = bench.Database();
    for (auto _ : state) {
        database.Update(*database.FindPlayer());
        database.Update(*database.FindInventory());
        database.Update(*database.FindState());
        database.SaveDocuments();
    }
    std::int64_t bytes = 0;
    for (const std::string& text : bench.Texts())
        bytes += static_cast<std::int64_t>(text.size());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_DatabaseSavePass)->Unit(benchmark::kMicrosecond);

// The same JSON bytes as plain text, without backups, with the same flushes.
void BM_DatabaseSamePassPlain(benchmark::State& state) {
    const BenchDatabase bench;
    const std::vector<std::string> texts = bench.Texts();
    const std::vector<std::string> names = {"Player.json", "Inventory.json", "State.json",
                                            "Metadata.json"};
    const BenchFolder folder;
    std::int64_t bytes = 0;
    for (const std::string& text : texts)
        bytes += static_cast<std::int64_t>(text.size());
    for (auto _ : state)
        PlainPass(folder.Path(), names, texts);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_DatabaseSamePassPlain)->Unit(benchmark::kMicrosecond);

}  // namespace
