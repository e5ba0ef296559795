/*
 * Moves pictures between encoded bytes, top-down images and the bottom-up pixels of a texture.
 * Loading decodes first and then goes through SetImage, which resizes and flips; PNG encoding goes
 * back through ToImage, which flips again. Direct pixel writes use the texture's own row order and
 * need no flip.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/system/Log.h"

namespace engine {

std::unique_ptr<Texture2D> Texture2D::FromBytes(std::span<const uint8_t> bytes, std::string name) {
    DecodedImage decoded = ImageCodec::Decode(bytes);
    if (!decoded) {
        Log::Error("Texture" + (name.empty() ? std::string() : " \"" + name + "\"") + ": " +
                   decoded.error);
        return nullptr;
    }
    // Starts empty, since SetImage gives it the decoded size.
    auto texture = std::make_unique<Texture2D>(0, 0, std::move(name));
    texture->SetImage(*decoded.image);
    return texture;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    DecodedImage decoded = ImageCodec::Decode(bytes);
    // Checked before anything is changed, so after a failed decode the texture keeps its old size
    // and pixels.
    if (!decoded) {
        Log::Error("Texture" + (Name().empty() ? std::string() : " \"" + Name() + "\"") + ": " +
                   decoded.error);
        return false;
    }
    SetImage(*decoded.image);
    return true;
}

void Texture2D::SetImage(const PixelImage& image) {
    Resize(image.width, image.height);
    auto& pixels = MutablePixels32();
    // Guards the row copies against a pixel count that does not match the stated size; the texture
    // then stays transparent black at the new size.
    if (image.pixels.size() != pixels.size())
        return;
    // Image rows run top-down, texture rows bottom-up.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(
            image.pixels.begin() + static_cast<ptrdiff_t>(image.height - 1 - y) * image.width,
            image.width, pixels.begin() + static_cast<ptrdiff_t>(y) * image.width);
}

// Image row 0 is the top: with height 3 it is copied from texture row 2, and image row 2 from
// texture row 0.
PixelImage Texture2D::ToImage() const {
    PixelImage image;
    image.width = Width();
    image.height = Height();
    image.pixels.resize(Pixels32().size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(Pixels32().begin() + static_cast<ptrdiff_t>(image.height - 1 - y) * image.width,
                    image.width, image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width);
    return image;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return ImageCodec::EncodePng(ToImage());
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    SetPixel32(x, y, Color32(color));
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    // Writes outside the texture are ignored, whereas reads there wrap or clamp.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    // Going through MutablePixels32 raises the version on each pixel written; SetPixels32 raises
    // it once for the whole picture.
    MutablePixels32()[static_cast<size_t>(y) * Width() + x] = color;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // The counts must match exactly, since a longer span would make the copy run past the buffer.
    // A refused call leaves the version unchanged.
    if (pixels.size() != Pixels32().size()) {
        Log::Warning("Texture2D::SetPixels32: " + std::to_string(pixels.size()) +
                     " pixels given for a texture of " + std::to_string(Pixels32().size()));
        return;
    }
    std::copy(pixels.begin(), pixels.end(), MutablePixels32().begin());
}

}  // namespace engine
