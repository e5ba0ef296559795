// trainarena_savecrash: runs the save storage over the player's real documents and saves
// them over and over, adding one to the Player's "Empirical" counter each time, until it is
// killed. The crash test kills it at random moments and checks that every document still
// loads from its file or its backup and that no save went back to new-user data.
//
//   trainarena_savecrash <folder> <password> <passwordSalt> <ivPassword> <ivSalt>
//
// The new-user table comes from the shipped assets. It prints "ready" once the loaded (or
// new) documents have all been written. A folder that cannot be written ends it at once
// with status 1.

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Paths.h"
#include "services/save/DataFolderCheck.h"
#include "services/save/DatabaseService.h"
#include "services/save/EncryptionService.h"

namespace {

// Gives up on its own after this long, so a test that failed to kill it leaves nothing behind.
constexpr auto maxRunTime = std::chrono::seconds(30);

// The scene object the storage takes its cipher from, made from the given pass phrases.
void AddEncryptionService(const services::CipherSettings& settings) {
    engine::GameObject& holder = engine::GameObject::Create("Crypto");
    holder.SetActive(false);  // the fields must be set before it wakes and derives its key
    auto& service = holder.AddComponent<services::EncryptionService>();
    service.password = settings.password;
    service.passwordSalt = settings.passwordSalt;
    service.ivPassword = settings.ivPassword;
    service.ivSalt = settings.ivSalt;
    service.keySize = settings.keySize;
    service.ivSize = settings.ivSize;
    holder.SetActive(true);
}

int Run(const std::string& folder, const services::CipherSettings& settings) {
    // Like the game: a folder that cannot be written is one clear error and a failed run.
    if (!services::CheckDataFolderWritable(folder))
        return 1;
    engine::Paths::SetPersistentDataPath(folder);
    engine::Engine::Get();
    AddEncryptionService(settings);

    services::DatabaseService& database = services::DatabaseService::Instance();
    database.Load();
    const auto player = database.FindPlayer();
    const auto inventory = database.FindInventory();
    const auto state = database.FindState();
    // Written once more, so every file exists before the first kill.
    database.Update(*player);
    database.Update(*inventory);
    database.Update(*state);
    if (!database.WaitUntilSavedForTests()) {
        std::fprintf(stderr, "trainarena_savecrash: the first save pass did not end\n");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < maxRunTime) {
        player->SetEmpirical(player->Empirical() + 1);
        database.Update(*player);
        database.Update(*inventory);
        database.Update(*state);
        // Enough for the worker to write most marks one by one, with some coalescing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    database.Shutdown();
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
