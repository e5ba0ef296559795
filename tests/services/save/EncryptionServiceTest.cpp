/*
 * Checks that the encryption settings of a scene become a working cipher, and that unusable
 * settings leave the service without one. Each test writes a Start scene into the test assets,
 * loads it and takes the service from EncryptionService::Instance. The cipher is then tried
 * through the service, directly, or through a SaveFileStore. The captured log is part of the
 * results: errors are counted in it, and it must not contain the pass phrases or salts.
 */
#include "services/save/EncryptionService.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Paths.h"
#include "services/save/SaveComponents.h"
#include "services/save/SaveFileError.h"
#include "services/save/SaveFileStore.h"

namespace {

using services::EncryptionService;

// Builds a scene with one encryption object. The texts are fixed and only the two sizes vary, so a
// test that fails for other sizes fails because of them.
std::string StartScene(int keySize, int ivSize) {
    return R"({"objects": [{"name": "Crypto", "components": [{"type": "EncryptionService",
        "fields": {"password": "scene-password", "passwordSalt": "scene-password-salt",
                   "ivPassword": "scene-iv-password", "ivSalt": "scene-iv-salt",
                   "uidSalt": "scene-uid-salt", "keySize": )" +
           std::to_string(keySize) + R"(, "ivSize": )" + std::to_string(ivSize) + "}}]}]}";
}

class EncryptionServiceTest : public engine::testing::EngineFixture {
protected:
    // The component types have to be registered before a scene that names "EncryptionService" is
    // loaded.
    void SetUp() override {
        EngineFixture::SetUp();
        services::RegisterSaveComponents();
    }

    // Overwrites the Start scene of the test assets, so a test may call it repeatedly with other
    // settings. The result is null when the scene gives no service.
    EncryptionService* LoadStart(const std::string& sceneText) {
        WriteAsset("Scenes/Start.json", sceneText);
        EXPECT_TRUE(engine::SceneManager::Get().LoadScene("Start"));
        return EncryptionService::Instance().Get();
    }

    // No log entry may show any of the service's texts.
    void ExpectNoSecretLogged(const EncryptionService& service) {
        // Searches each message for all five texts. An empty text would be found in any message,
        // so the settings used with this check must be filled in.
        for (const engine::LogEntry& entry : log_.Entries())
            for (const std::string* secret :
                 {&service.password, &service.passwordSalt, &service.ivPassword, &service.ivSalt,
                  &service.uidSalt})
                EXPECT_EQ(entry.message.find(*secret), std::string::npos) << entry.message;
    }
};

// The shipped Start scene carries settings that make a working cipher.
TEST_F(EncryptionServiceTest, ShippedStartSceneGivesAWorkingCipher) {
    const auto shipped =
        engine::ReadTextFile(engine::Paths::ExecutableDir() / "assets" / "Scenes" / "Start.json");
    ASSERT_TRUE(shipped) << "the shipped Start scene is missing";
    // Only the encryption object: the scene's other objects belong to other folders.
    nlohmann::json scene = nlohmann::json::parse(*shipped);
    // The kept objects are collected in a new array, which then replaces the scene's own list. The
    // rest of the scene stays as shipped.
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& object : scene["objects"])
        if (object.value("name", "") == "EncryptionService")
            kept.push_back(object);
    scene["objects"] = kept;
    EncryptionService* service = LoadStart(scene.dump());
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->Cipher(), nullptr);
    EXPECT_FALSE(service->password.empty());
    // A round trip proves that key and IV work in both directions without fixing the encoded text,
    // which depends on the shipped settings.
    EXPECT_EQ(service->DecodeString(service->EncodeString("{\"saveVersion\":\"1.0.1\"}")),
              "{\"saveVersion\":\"1.0.1\"}");
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
    ExpectNoSecretLogged(*service);
}

TEST_F(EncryptionServiceTest, InstanceIsFoundRecordedAndLostWithTheObject) {
    EncryptionService* service = LoadStart(StartScene(32, 16));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->uidSalt, "scene-uid-salt");
    EXPECT_EQ(EncryptionService::Instance().Get(), service);
    // Taken before the object is destroyed, because the service pointer must not be used
    // afterwards.
    const auto cipher = service->Cipher();
    const auto encoded = cipher->EncodeString("kept");

    engine::Lifecycle::DestroyImmediate(service->GetGameObject());
    EXPECT_FALSE(EncryptionService::Instance());
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Can not find EncryptionService instance"));
    // The storage keeps using the cipher it took, after the object is gone.
    EXPECT_EQ(cipher->DecodeString(encoded), "kept");
}

// Unusable sizes are a clear error that shows no value, and the service then has no
// cipher: the storage behaves as with no encryption service at all.
TEST_F(EncryptionServiceTest, UnusableSizesLeaveTheServiceWithoutACipher) {
    // 20 is no AES key size. In {32, 12} the key is fine but the IV is not the 16 bytes of an AES
    // block. {0, 0} stands for sizes that were never set.
    const std::pair<int, int> sizes[] = {{20, 16}, {32, 12}, {0, 0}};
    for (const auto& [keySize, ivSize] : sizes) {
        SCOPED_TRACE(keySize);
        // Each case must log exactly one error, so the entries of the case before it have to go.
        log_.Clear();
        EncryptionService* service = LoadStart(StartScene(keySize, ivSize));
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->Cipher(), nullptr);
        EXPECT_EQ(log_.Count(engine::LogType::Error), 1u);
        ExpectNoSecretLogged(*service);
        EXPECT_THROW(service->EncodeString("x"), services::SaveFileError);

        services::SaveFileStore store(data_.Path(), service->Cipher());
        const std::string path = store.GetPath("Player.json");
        // The store was given a null cipher. Saving has to throw before a file is created, so no
        // plain or empty save is left behind.
        EXPECT_THROW(store.SaveJsonText("{}", path), services::SaveFileError);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
