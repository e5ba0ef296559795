// Rectangles drawn as fills and copies look as the same triangles would.
#include <gtest/gtest.h>

#include "frontend/GeometryBatch.h"
#include "frontend/SoftwareSurface.h"

namespace {

class GeometryBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen_.Ready());
        SDL_SetRenderDrawBlendMode(screen_.Renderer(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(screen_.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(screen_.Renderer());
    }
    // A 2 x 1 picture: red on the left, blue on the right.
    SDL_Texture* RedBlue() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        auto* p = static_cast<Uint8*>(s->pixels);
        const Uint8 pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
        std::copy(pixels, pixels + 8, p);
        SDL_Texture* t = SDL_CreateTextureFromSurface(screen_.Renderer(), s);
        SDL_FreeSurface(s);
        return t;
    }
    // Six vertices of the rectangle (top-left origin) with u running from `u0` to `u1`.
    static void Quad(SDL_Vertex (&six)[6], float x0, float y0, float x1, float y1, float u0,
                     float u1, SDL_Color c = {255, 255, 255, 255}) {
        const SDL_Vertex tl{{x0, y0}, c, {u0, 0}}, tr{{x1, y0}, c, {u1, 0}},
            br{{x1, y1}, c, {u1, 1}}, bl{{x0, y1}, c, {u0, 1}};
        const SDL_Vertex all[6] = {tl, tr, br, br, bl, tl};
        std::copy(all, all + 6, six);
    }
    // The pixel at x, y from the top-left.
    SDL_Color At(int x, int y) const { return screen_.PixelAt(x, screen_.Height() - 1 - y); }

    SoftwareSurface screen_{64, 64};
};

TEST_F(GeometryBatchTest, AMirroredTexturedRectangleIsCopiedMirrored) {
    SDL_Texture* texture = RedBlue();
    frontend::GeometryBatch batch(screen_.Renderer());
    SDL_Vertex six[6];
    Quad(six, 0, 0, 40, 20, 0, 1);
    EXPECT_TRUE(batch.AddRectangle(six, texture, 2, 1));
    Quad(six, 0, 30, 40, 50, 1, 0);  // mirrored
    EXPECT_TRUE(batch.AddRectangle(six, texture, 2, 1));
    batch.Flush();
    SDL_RenderPresent(screen_.Renderer());
    EXPECT_GT(At(5, 10).r, 200);
    EXPECT_GT(At(35, 10).b, 200);
    EXPECT_GT(At(5, 40).b, 200);
    EXPECT_GT(At(35, 40).r, 200);
    SDL_DestroyTexture(texture);
}

TEST_F(GeometryBatchTest, OnlyAxisAlignedRectanglesOfOneColourTakeTheFastWay) {
    frontend::GeometryBatch batch(screen_.Renderer());
    SDL_Vertex six[6];
    Quad(six, 10, 10, 30, 30, 0, 1, {0, 255, 0, 255});
    EXPECT_TRUE(batch.AddRectangle(six, nullptr, 0, 0));
    batch.Flush();
    SDL_RenderPresent(screen_.Renderer());
    EXPECT_EQ(At(20, 20).g, 255);
    EXPECT_EQ(At(35, 20).g, 0);
    // A diamond, two colours, and two triangles that overlap instead of meeting: triangles.
    SDL_Vertex diamond[6] = {
        {{20, 0}, {255, 255, 255, 255}, {0, 0}},  {{40, 20}, {255, 255, 255, 255}, {1, 0}},
        {{20, 40}, {255, 255, 255, 255}, {1, 1}}, {{20, 40}, {255, 255, 255, 255}, {1, 1}},
        {{0, 20}, {255, 255, 255, 255}, {0, 1}},  {{20, 0}, {255, 255, 255, 255}, {0, 0}}};
    EXPECT_FALSE(batch.AddRectangle(diamond, nullptr, 0, 0));
    Quad(six, 10, 10, 30, 30, 0, 1);
    six[2].color = {255, 0, 0, 255};
    EXPECT_FALSE(batch.AddRectangle(six, nullptr, 0, 0));
    Quad(six, 10, 10, 30, 30, 0, 1);
    six[3] = six[1];  // the second triangle repeats a corner of the first
    EXPECT_FALSE(batch.AddRectangle(six, nullptr, 0, 0));
}

}  // namespace
