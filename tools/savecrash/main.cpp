// trainarena_savecrash: saves a few documents over and over through the save storage, with
// backup rotation, until it is killed. The crash test kills it at random moments and checks
// that every document still loads from its file or its backup.
//
//   trainarena_savecrash <folder> <password> <passwordSalt> <ivPassword> <ivSalt>
//
// It prints "ready" once every document has been written at least once.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "services/save/SaveCipher.h"
#include "services/save/SaveFileStore.h"

namespace {

// Gives up on its own after this long, so a test that failed to kill it leaves nothing behind.
constexpr auto maxRunTime = std::chrono::seconds(30);

// A document about the size of the game's: a counter and a few KB of text.
struct CrashDocument {
    std::string name;
    int32_t counter = 0;
    std::string filler;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("name", &CrashDocument::name),
                               engine::Field("counter", &CrashDocument::counter),
                               engine::Field("filler", &CrashDocument::filler));
    }
};

int Run(const std::string& folder, const services::CipherSettings& settings) {
    services::SaveFileStore store(folder, services::SaveCipher::Derive(settings));
    const std::vector<std::string> names = {"Player.json", "Inventory.json", "State.json"};
    store.RemoveLeftoverTempFiles(names);

    std::vector<CrashDocument> documents;
    for (const std::string& name : names) {
        CrashDocument document = store.LoadFromJson<CrashDocument>(store.GetPath(name))
                                     .value_or(CrashDocument{name, 0, {}});
        document.filler = std::string(3000 + 500 * documents.size(), 'x');
        documents.push_back(std::move(document));
    }

    const auto start = std::chrono::steady_clock::now();
    bool ready = false;
    while (std::chrono::steady_clock::now() - start < maxRunTime) {
        for (CrashDocument& document : documents) {
            ++document.counter;
            store.SaveToJson(document, store.GetPath(document.name));
        }
        if (!ready) {
            std::puts("ready");
            std::fflush(stdout);
            ready = true;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: trainarena_savecrash <folder> <password> <passwordSalt> "
                     "<ivPassword> <ivSalt>\n");
        return 2;
    }
    try {
        return Run(argv[1], services::CipherSettings{argv[2], argv[3], argv[4], argv[5], 32, 16});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trainarena_savecrash: %s\n", e.what());
        return 1;
    }
}
