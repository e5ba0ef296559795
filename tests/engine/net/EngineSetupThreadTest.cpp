#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/net/WebRequest.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/scene/ComponentRegistry.h"

using namespace engine;
using namespace engine::testing;

namespace {

class EngineSetupThreadTest : public EngineFixture {};

TEST_F(EngineSetupThreadTest, RegistersEveryFolderAndDecodesDownloadedImages) {
    SetUpEngine();
    SetUpEngine();  // twice is harmless
    for (const char* type : {"Canvas", "Button", "Animator", "Camera", "Renderer", "ParticleSystem",
                             "BoxCollider", "CharacterMover", "NavigationAgent", "AudioSource"})
        EXPECT_NE(ComponentRegistry::Find(type), nullptr) << type;

    WriteAsset("Sprites/badge.png", PngText(6, 3, Color32{0, 255, 0, 255}));
    auto request =
        WebRequest::GetTexture("file://" + (assets_.Path() / "Sprites/badge.png").string());
    for (int i = 0; i < 2000 && !request->IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frame();
    }
    ASSERT_TRUE(request->IsDone());
    ASSERT_FALSE(request->HasError()) << request->Error();
    std::shared_ptr<Texture2D> texture = request->TextureAs<Texture2D>();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 6);
    EXPECT_EQ(texture->Height(), 3);
}

}  // namespace
