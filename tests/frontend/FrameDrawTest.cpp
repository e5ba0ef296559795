#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTestSupport.h"
#include "frontend/FrameDrawing.h"

namespace {

using namespace engine;

// Scenes drawn by the front end into a software surface.
class FrameDrawTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(screen_.Ready());
    }

    void DrawFrame() {
        Engine::Get().Step(1.0 / 30);
        DrawLastFrame(screen_);
    }
    SDL_Color PixelAt(int x, int y) const { return screen_.PixelAt(x, y); }

    SoftwareSurface screen_{1000, 1000};
};

// A camera draws a red box into a render texture over a transparent clear colour, and a raw
// image shows that texture over a blue backdrop.
TEST_F(FrameDrawTest, ACameraDrawsIntoItsTextureAndARawImageShowsIt) {
    RenderTexture texture(100, 100);
    Material red(Shader::Find("Standard"), "Red");
    red.SetMainColor(Color(1, 0, 0, 1));

    GameObject& box = GameObject::Create("Box");
    box.SetLayer(8);
    box.AddComponent<Renderer>().SetSharedMaterial(&red);
    GameObject& cameraObject = GameObject::Create("ModelCamera");
    cameraObject.GetTransform().SetPosition(Vector3(0, 0, -3));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.cullingMask = 1 << 8;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color(0, 0, 0, 0);
    camera.depth = -1;
    camera.targetTexture = Ref<RenderTexture>(&texture);

    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage("Back", canvas, {0, 0}, {1000, 1000}).SetColor(Color(0, 0, 1, 1));
    MakeRect("Preview", canvas, {0, 0}, {400, 400}).AddComponent<RawImage>().SetTexture(&texture);
    DrawFrame();

    // The box in the middle of the image; around it the texture is clear, so the backdrop
    // shows through; outside the image only the backdrop.
    const SDL_Color middle = PixelAt(500, 500);
    EXPECT_GT(middle.r, 100);
    EXPECT_LT(middle.b, 50);
    for (const SDL_Color around : {PixelAt(350, 350), PixelAt(100, 100)}) {
        EXPECT_LT(around.r, 50);
        EXPECT_GT(around.b, 200);
    }
}

// A sliced sprite whose top and bottom borders meet stretches the one line between them
// over the middle of the image: drawn in the sprite's colour, not as an untextured band.
TEST_F(FrameDrawTest, ASlicedSpriteWhoseBordersMeetDrawsItsMiddleInItsColour) {
    Texture2D picture(16, 16, "green");
    picture.SetPixels32(std::vector<Color32>(16 * 16, Color32(0, 200, 0, 255)));
    picture.Apply();
    std::unique_ptr<Sprite> sprite = Sprites::Create(picture);
    sprite->border = Vector4(4, 8, 4, 8);

    GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Panel", canvas, {0, 0}, {600, 300});
    image.SetSprite(sprite.get());
    image.SetType(ImageType::Sliced);
    DrawFrame();

    for (const int y : {500, 360, 640}) {  // the middle band, and the top and bottom edges
        SCOPED_TRACE(y);
        const SDL_Color c = PixelAt(500, y);
        EXPECT_LT(c.r, 50);
        EXPECT_GT(c.g, 150);
        EXPECT_LT(c.b, 50);
    }
}

}  // namespace
