#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;

// A pick from a list of options. The caption text (and image) shows the chosen option.
// A click opens or closes the list; headless there is no list to draw, so whoever shows it
// (a front end, a test) calls SelectOption when an entry is picked.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(Field("text", &OptionData::text),
                                   Field("image", &OptionData::image));
        }
    };

    SceneEvent<int> onValueChanged;

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    // Empties the list; the value goes back to 0.
    void ClearOptions();

    int Value() const { return value_; }
    // Clamped to the options; 0 when there are none.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    Text* CaptionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* text);
    Image* CaptionImage() const { return captionImage_.Get(); }
    void SetCaptionImage(Image* image);

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Picks an entry of the open list: sets the value and closes the list.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Selectable::DeclaredFields(),
                              std::make_tuple(Field("captionText", &Dropdown::captionText_),
                                              Field("captionImage", &Dropdown::captionImage_),
                                              Field("options", &Dropdown::options_),
                                              Field("value", &Dropdown::value_),
                                              Field("onValueChanged", &Dropdown::onValueChanged)));
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);

    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
