#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"

namespace engine {

class Texture2D;

// Something loaded from the assets folder by its resource path.
class Asset : public Object {
public:
    using Object::Object;
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

// A text file shipped with the game (JSON tables, texts).
class TextAsset final : public Asset {
public:
    TextAsset(std::string name, std::string text)
        : Asset(std::move(name)), text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A named rectangle of an image. Described by "<path>.json" ({"image": "Sprites/atlas.png",
// "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}) or taken
// whole from "<path>.png". The border (pixels) marks the edges a sliced or tiled image keeps
// at their size while the middle stretches or repeats.
class Sprite final : public Asset {
public:
    using Asset::Asset;
    std::string imagePath;  // resource path of the image file, with its extension
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;  // left, bottom, right, top
    // The image itself once loaded (Textures::ForSprite), or the texture a sprite made at
    // run time shows (Sprites::Create).
    Ref<Texture2D> texture;
};

// A data object kept in a file of its own: "<path>.json" holds {"type": "<registered type>",
// ...fields}. OnEnable runs once the fields are read.
class DataAsset : public Asset {
public:
    using Asset::Asset;
    virtual void OnEnable() {}
};

}  // namespace engine
