// The GPU copies of textures follow the textures' pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/Texture2D.h"
#include "frontend/SoftwareSurface.h"
#include "frontend/TextureCache.h"

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screen_.Ready()); }
    // Draws the cache's copy over the whole picture and reads its top-left pixel.
    engine::Color32 Shown(frontend::TextureCache& cache, engine::Texture2D& texture) {
        SDL_Texture* copy = cache.Get(texture);
        if (!copy)
            return {};
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, copy, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        const auto* p = static_cast<const Uint8*>(surface_->pixels);
        return engine::Color32(p[0], p[1], p[2], p[3]);
    }

    static void Paint(engine::Texture2D& texture, engine::Color32 colour) {
        texture.SetPixels32(std::vector<engine::Color32>(
            static_cast<size_t>(texture.Width()) * texture.Height(), colour));
        texture.Apply();
    }

    SoftwareSurface screen_{4, 4};
    SDL_Surface* surface_ = screen_.Surface();
    SDL_Renderer* renderer_ = screen_.Renderer();
};

TEST_F(TextureCacheTest, ChangedPixelsAreUploadedAgainAndUnchangedOnesAreNot) {
    frontend::TextureCache cache(renderer_);
    engine::Texture2D texture(2, 2, "swatch");
    Paint(texture, engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(Shown(cache, texture), engine::Color32(255, 0, 0, 255));
    SDL_Texture* first = cache.Get(texture);
    EXPECT_EQ(cache.Get(texture), first) << "an unchanged texture keeps its copy";

    Paint(texture, engine::Color32(0, 255, 0, 255));
    EXPECT_EQ(Shown(cache, texture), engine::Color32(0, 255, 0, 255));

    // A new size is a change too (a downloaded picture replacing a placeholder).
    texture.Reinitialize(3, 3);
    Paint(texture, engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(Shown(cache, texture), engine::Color32(0, 0, 255, 255));
}

}  // namespace
