#include "engine/ui/Dropdown.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    Set(value_, true);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options_.push_back(OptionData{t, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    const int clamped =
        options_.empty() ? 0 : Mathf::Clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_) {
        RefreshShownValue();
        return;
    }
    value_ = clamped;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* option =
        value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (Text* caption = captionText_.Get())
        caption->SetText(option ? option->text : std::string());
    if (Image* image = captionImage_.Get()) {
        image->SetSprite(option ? option->image.Get() : nullptr);
        image->SetEnabled(option && option->image);
    }
}

void Dropdown::SetCaptionText(Text* text) {
    captionText_ = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image;
    RefreshShownValue();
}

void Dropdown::Show() {
    if (IsActiveAndEnabled() && IsInteractable())
        expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::SelectOption(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (expanded_)
        Hide();
    else
        Show();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    expanded_ = false;
}

}  // namespace engine
