#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/EngineFixture.h"
#include "engine/scene/SceneManager.h"
#include "services/ServicesReset.h"
#include "services/save/DatabaseService.h"
#include "services/save/Metadata.h"
#include "services/save/SaveComponents.h"
#include "services/save/SaveFileStore.h"
#include "services/save/SaveHelper.h"

// The storage over a temporary data folder, with a Start scene whose encryption service
// uses the test pass phrases, and a small new-user table.
namespace savetest {

inline const std::vector<std::string> SaveFileNames = {
    "Player.json", "Inventory.json", "State.json", "Version.json", "Metadata.json"};

constexpr const char* TestNewUserTable = R"({
    "player": {"Gold": 100, "Username": "Player", "SelectedCharacter": "1001"},
    "inventory": {"CharacterItems": {"1001": {"ItemID": "1001", "IsNewFlag": false}}},
    "state": {"UnlockedLevelChapters": 0,
              "LevelChapterStates": {"101": {"LevelChapterID": 101, "IsUnlock": true}}},
    "version": {"saveVersion": "1.0.1"}})";

constexpr const char* TestFreeGoldTable = R"({"freeItems": [], "dayLoginRewards": [],
    "freeGoldRewards": [{"id": "hourly", "cd": 14400}, {"id": "video", "cd": 1800}]})";

class DatabaseFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        services::ResetServicesForTests();
        services::RegisterSaveComponents();
        WriteAsset("Data/Local/NewUserData.json", TestNewUserTable);
        WriteAsset("Data/Common/GachaBoxTypeData.json", TestFreeGoldTable);
        LoadStartScene(32, 16);
    }
    void TearDown() override {
        services::ResetServicesForTests();
        EngineFixture::TearDown();
    }

    // Loads a Start scene holding an encryption service with the test settings.
    void LoadStartScene(int keySize, int ivSize) {
        const services::CipherSettings cipher = TestCipherSettings();
        WriteAsset("Scenes/Start.json",
                   R"({"objects": [{"name": "Crypto", "components": [{"type": "EncryptionService",
                   "fields": {"password": ")" +
                       cipher.password + R"(", "passwordSalt": ")" + cipher.passwordSalt +
                       R"(", "ivPassword": ")" + cipher.ivPassword + R"(", "ivSalt": ")" +
                       cipher.ivSalt + R"(", "keySize": )" + std::to_string(keySize) +
                       R"(, "ivSize": )" + std::to_string(ivSize) + "}}]}]}");
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Start"));
    }
    void LoadEmptyScene() {
        WriteAsset("Scenes/Empty.json", R"({"objects": []})");
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Empty"));
    }

    // A fresh storage that has loaded; `created` receives Load's answer.
    services::DatabaseService& Start(bool* created = nullptr) {
        services::DatabaseService::ResetForTests();
        services::DatabaseService& database = services::DatabaseService::Instance();
        const bool answer = database.Load();
        if (created)
            *created = answer;
        return database;
    }
    // Stops the storage (its last pass is written) and starts a new one over the files.
    services::DatabaseService& Restart(bool* created = nullptr) { return Start(created); }

    static void WaitSaved(services::DatabaseService& database) {
        ASSERT_TRUE(database.WaitUntilSavedForTests()) << "the worker never finished its pass";
    }

    // Gives each of the three documents values that tell generation `g` apart, marks all four
    // documents and waits until they are saved.
    static void WriteGeneration(services::DatabaseService& database, int g) {
        MarkGeneration(database, g);
        WaitSaved(database);
    }
    // The same without waiting: the four marks go out in one pass.
    static void MarkGeneration(services::DatabaseService& database, int g) {
        // Held, so the four marks go out in one pass and each pass counts once per file.
        ASSERT_TRUE(database.Worker().HoldForTests());
        database.FindPlayer()->SetGold(100 * g);
        database.FindInventory()->GetCharacterItem("1001")->SetIsNewFlag(g % 2 == 0);
        database.FindState()->SetUnlockedLevelChapters(g);
        database.Update(*database.FindPlayer());
        database.Update(*database.FindInventory());
        database.Update(*database.FindState());
        database.Update(*database.FindVersion());
        database.Worker().ReleaseForTests();
    }

    // A save whose files hold generation 2 and whose backups hold generation 1; returns
    // the JSON of every file then (`first`: the backups, `second`: the files).
    void SaveTwoGenerations() {
        services::DatabaseService& database = Start();
        WaitSaved(database);
        WriteGeneration(database, 1);
        first_ = ReadAll();
        WriteGeneration(database, 2);
        second_ = ReadAll();
        services::DatabaseService::ResetForTests();
    }

    std::filesystem::path FilePath(const std::string& name) const { return data_.Path() / name; }
    std::filesystem::path BackupPath(const std::string& name) const {
        return data_.Path() / ("_" + name);
    }

    // The verified JSON text of one file (not its backup), read with the test cipher.
    std::optional<std::string> ReadJson(const std::filesystem::path& path) const {
        services::SaveFileStore store(data_.Path(), TestCipher());
        return store.TryLoadJsonText(path.string());
    }
    std::vector<std::string> ReadAll() const {
        std::vector<std::string> texts;
        for (const std::string& name : SaveFileNames)
            texts.push_back(ReadJson(FilePath(name)).value_or("<unreadable>"));
        return texts;
    }
    services::Metadata ReadMetadata(const std::filesystem::path& path) const {
        const auto text = ReadJson(path);
        EXPECT_TRUE(text) << path;
        return text ? services::SaveHelper::FromJsonText<services::Metadata>(*text).value()
                    : services::Metadata{};
    }

    // The live documents' JSON in file order (the metadata slot left empty).
    static std::vector<std::string> LiveJson(services::DatabaseService& database) {
        using services::SaveHelper;
        return {SaveHelper::ToJsonText(*database.FindPlayer()),
                SaveHelper::ToJsonText(*database.FindInventory()),
                SaveHelper::ToJsonText(*database.FindState()),
                SaveHelper::ToJsonText(*database.FindVersion()), ""};
    }

    // Every captured line, for failure messages.
    std::string LogText() const {
        std::string text;
        for (const engine::LogEntry& entry : log_.Entries())
            text += engine::Log::FormatLine(entry) + "\n";
        return text;
    }

    std::vector<std::string> first_;
    std::vector<std::string> second_;
};

}  // namespace savetest
