#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavBuilder.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A component that names a texture and a sound in its scene file.
class Poster : public Component {
public:
    Ref<Texture2D> picture;
    Ref<AudioClip> jingle;
    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("picture", &Poster::picture),
                               Field("jingle", &Poster::jingle));
    }
};

class MediaFieldsTest : public EngineFixture {};

TEST_F(MediaFieldsTest, SceneFieldsLoadTexturesAndAudioClipsByPath) {
    static const bool registered = [] {
        ComponentRegistry::Register<Poster>("Poster");
        return true;
    }();
    (void)registered;
    WriteAsset("Sprites/poster.png", PngText(4, 2, Color32{255, 0, 0, 255}));
    WriteAsset("Audio/jingle.wav", WavBuilder(1, 16, 8000).Frames(800).Bytes());
    WriteAsset("Scenes/Hall.json",
               R"({"objects": [{"name": "Wall", "components": [{"type": "Poster",
        "fields": {"picture": "Sprites/poster", "jingle": "Audio/jingle"}}]}]})");
    ASSERT_TRUE(SceneManager::Get().LoadScene("Hall"));
    auto* poster =
        SceneManager::Get().ActiveScene().GetRootGameObjects()[0]->GetComponent<Poster>();
    ASSERT_TRUE(poster->picture);
    EXPECT_EQ(poster->picture->Width(), 4);
    ASSERT_TRUE(poster->jingle);
    EXPECT_NEAR(poster->jingle->Length(), 0.1f, 1e-4f);

    WriteAsset("Scenes/Bare.json",
               R"({"objects": [{"name": "Wall", "components": [{"type": "Poster",
        "fields": {"picture": "Sprites/none"}}]}]})");
    EXPECT_FALSE(SceneManager::Get().LoadScene("Bare"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Poster/picture: asset \"Sprites/none\" is missing"));
}

}  // namespace
