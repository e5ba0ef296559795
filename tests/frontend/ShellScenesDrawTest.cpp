// The application shell's own screens as the game reaches them, drawn by the front end's
// drawer into pictures (written beside the test program for a look): the splash's logo and
// notice, and the loading screen between scenes.
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/ShellHooks.h"
#include "app/globals/GlobalManager.h"
#include "app/scene/SceneLoader.h"
#include "app/scene/SceneLoaderManager.h"
#include "data/config/GameDataSet.h"
#include "data/localization/Localization.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Screen.h"
#include "frontend/FrameDrawing.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Screen;

constexpr int kWidth = Screen::DefaultWidth;
constexpr int kHeight = Screen::DefaultHeight;

class ShellScenesDrawTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(screen_.Ready());
        std::string error;
        ASSERT_TRUE(fonts_.Load(engine::Paths::AssetsPath(), error)) << error;
        Screen::SetResolution(kWidth, kHeight);
        data::Localization::ResetForTests();
        data::GameDataSet::ResetForTests();
        app::RegisterAppComponents();
        app::InstallShellHooks();
    }
    void TearDown() override {
        data::GameDataSet::ResetForTests();
        data::Localization::ResetForTests();
        UiFixture::TearDown();
    }
    // Draws the last frame as the window does, and writes it out as a PNG.
    void Draw(const std::string& fileName) {
        DrawLastFrame(screen_, fonts_.library.get());
        const SDL_Surface* surface = screen_.Surface();
        const std::vector<uint8_t> png =
            engine::ImageCodec::EncodePng(kWidth, kHeight, [surface](int y, engine::Color32* row) {
                const auto* source =
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
                for (int x = 0; x < kWidth; ++x)
                    row[x] =
                        engine::Color32(source[x * 4], source[x * 4 + 1], source[x * 4 + 2], 255);
            });
        std::ofstream(engine::Paths::ExecutableDir() / fileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    SDL_Color PixelAt(int x, int y) const { return screen_.PixelAt(x, y); }
    // Pixels in an engine-screen rectangle whose colour differs clearly from `ground`.
    int PixelsUnlike(SDL_Color ground, int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const SDL_Color c = PixelAt(x, y);
                if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) >
                    90)
                    ++count;
            }
        return count;
    }

    SoftwareSurface screen_{kWidth, kHeight};
    TestFonts fonts_;
};

TEST_F(ShellScenesDrawTest, TheSplashShowsTheLanguagesLogoThenTheNotice) {
    data::Localization::Instance().SetLanguage(data::Language::CHS);
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Splash"));
    for (int i = 0; i < 15; ++i)
        Frame();
    Draw("Splash.png");
    const int cx = kWidth / 2, cy = kHeight / 2;
    // The Chinese logo: a red badge in the middle of the white screen.
    const SDL_Color ground = PixelAt(40, 40);
    EXPECT_GT(ground.r + ground.g + ground.b, 700) << "white screen";
    const SDL_Color badge = PixelAt(cx - 140, cy + 80 + 80);
    EXPECT_GT(badge.r, 180);
    EXPECT_LT(badge.b, 100);
    EXPECT_GT(PixelsUnlike(badge, cx - 150, cy - 10, cx + 150, cy + 170), 2000) << "the train";

    for (int i = 0; i < 40; ++i)  // past 1.5 s: the notice
        Frame();
    Draw("SplashNotice.png");
    const SDL_Color back = PixelAt(40, 40);
    EXPECT_LT(back.r + back.g + back.b, 200) << "the notice's dark screen";
    EXPECT_GT(PixelsUnlike(back, cx - 300, cy - 200, cx + 300, cy + 200), 2000) << "its text";
}

TEST_F(ShellScenesDrawTest, TheLoadingScreenShowsItsLabelBarAndPercentage) {
    data::Localization::Instance().SetLanguage(data::Language::ENU);
    app::GlobalManager::Instance().nextSceneName = "MainMenu";
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("SceneLoader"));
    auto* loader = engine::FindObjectOfType<app::SceneLoader>();
    ASSERT_NE(loader, nullptr);
    loader->sceneActivation = false;  // hold the menu back for the picture
    // The load reads the file, then builds the scene: the bar passes the middle.
    for (int i = 0; i < 6 && (loader->ProgressPercent() < 50 || loader->ProgressPercent() > 90);
         ++i)
        Frame();
    EXPECT_EQ(engine::SceneManager::Get().ActiveScene().Name(), "SceneLoader");
    EXPECT_GE(loader->ProgressPercent(), 50);
    EXPECT_LE(loader->ProgressPercent(), 90);
    Draw("SceneLoader.png");
    const int cx = kWidth / 2, cy = kHeight / 2;
    const SDL_Color back = PixelAt(40, 40);
    // The bar's filled part is orange and its end stays dark; label and percentage show.
    const SDL_Color filled = PixelAt(cx - 150, cy - 600);
    EXPECT_GT(filled.r, 200);
    EXPECT_GT(filled.r, filled.b + 100);
    const SDL_Color empty = PixelAt(cx + 260, cy - 600);
    EXPECT_LT(empty.r, 100);
    EXPECT_GT(PixelsUnlike(back, cx - 150, cy - 550, cx + 150, cy - 490), 200) << "label";
    EXPECT_GT(PixelsUnlike(back, cx - 60, cy - 680, cx + 60, cy - 640), 100) << "percentage";
}

}  // namespace
