// Cost of one save pass of three document-sized JSON texts (rotation, AES, HMAC, flushed
// replace), against writing the same bytes unencrypted with the same flushed replace.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/save/SaveCipher.h"
#include "services/save/SaveFileStore.h"
#include "services/save/SaveFileWriter.h"
#include "services/save/SaveHelper.h"

namespace {

// A folder of its own under the system temp folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("trainarena-savebench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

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

// What the save worker does: rotate each previous file to its backup, encrypt, HMAC, write.
void BM_SavePassEncrypted(benchmark::State& state) {
    const BenchFolder folder;
    const Documents documents;
    services::SaveFileStore store(folder.Path(), BenchCipher());
    for (auto _ : state)
        for (std::size_t i = 0; i < documents.texts.size(); ++i)
            store.SaveJsonText(documents.texts[i], store.GetPath(documents.names[i]));
    state.SetBytesProcessed(state.iterations() * documents.Bytes());
}
BENCHMARK(BM_SavePassEncrypted)->Unit(benchmark::kMicrosecond);

// The same without the backup copies: encryption, HMAC and the flushed replace.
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

// The same bytes as plain text, written with the same flushed replace.
void BM_SavePassPlain(benchmark::State& state) {
    const BenchFolder folder;
    const Documents documents;
    for (auto _ : state)
        for (std::size_t i = 0; i < documents.texts.size(); ++i) {
            const std::string& text = documents.texts[i];
            const services::ByteView parts[] = {
                {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}};
            services::WriteFileReplacing(services::GetSavePath(folder.Path(), documents.names[i]),
                                         parts);
        }
    state.SetBytesProcessed(state.iterations() * documents.Bytes());
}
BENCHMARK(BM_SavePassPlain)->Unit(benchmark::kMicrosecond);

}  // namespace
