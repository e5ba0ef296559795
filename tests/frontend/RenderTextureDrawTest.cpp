#include <SDL.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTestSupport.h"
#include "frontend/FrameDrawer.h"
#include "frontend/SoftwareSurface.h"
#include "frontend/TextureCache.h"

namespace {

using namespace engine;

// A camera drawing a red box into a render texture over a transparent clear colour, and a
// raw image showing that texture over a blue backdrop, drawn by the front end into a
// software surface.
class RenderTextureDrawTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(screen_.Ready());
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    void TearDown() override {
        textures_.reset();
        UiFixture::TearDown();
    }

    SDL_Color PixelAt(int x, int y) const {  // engine pixels, from the bottom-left
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + (999 - y) * surface_->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }

    SoftwareSurface screen_{1000, 1000};
    SDL_Surface* surface_ = screen_.Surface();
    SDL_Renderer* renderer_ = screen_.Renderer();
    std::unique_ptr<frontend::TextureCache> textures_;
};

TEST_F(RenderTextureDrawTest, ACameraDrawsIntoItsTextureAndARawImageShowsIt) {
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
    Engine::Get().Step(1.0 / 30);

    textures_ = std::make_unique<frontend::TextureCache>(renderer_);
    frontend::FrameDrawer drawer(renderer_, *textures_, nullptr, nullptr);
    drawer.Draw(Graphics::LastFrame(), frontend::TargetMapping{0, 0, 1, 1000});
    SDL_RenderPresent(renderer_);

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

}  // namespace
