#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Text.h"

namespace engine {

class Image;

// A named picture a TextPic can show inline.
struct InlineIcon {
    std::string name;
    Ref<Sprite> sprite;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("name", &InlineIcon::name),
                               Field("sprite", &InlineIcon::sprite));
    }
};

// A text with inline images: every laid-out <quad name=X .../> placeholder gets a child
// Image (named "TextPicIcon_X", not a raycast target) exactly over the quad's box. The
// sprite is the one of `icons` with that name, else "<iconFolder>/X" when a folder is set;
// a name with neither is logged once and its placeholder stays empty. Child images are
// reused across rebuilds; unused ones are deactivated.
class TextPic : public Text {
public:
    std::vector<InlineIcon> icons;
    std::string iconFolder;

    // The active inline images, in text order.
    std::vector<Image*> ShownIcons() const;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Text::DeclaredFields(),
                              std::make_tuple(Field("icons", &TextPic::icons),
                                              Field("iconFolder", &TextPic::iconFolder)));
    }

protected:
    void OnMeshRebuilt(const std::vector<UIVertex>& vertices) override;

private:
    Sprite* FindIcon(const std::string& name);
    Image& IconImage(size_t index);

    std::vector<Ref<Image>> images_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
