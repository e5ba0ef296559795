#include "data/localization/CultureTextBinder.h"

#include <utility>

#include "core/Decimal.h"
#include "core/Delegate.h"
#include "core/Format.h"
#include "data/localization/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace data {

namespace {

// A bound value as the formatter takes it: numbers stay numbers, so the culture writes
// them; anything else goes as its text.
core::FormatArg ToFormatArg(const core::Value& value) {
    switch (value.Kind()) {
        case core::ValueKind::Bool:
            return value.Bool();
        case core::ValueKind::Int32:
            return value.Int32();
        case core::ValueKind::Int64:
            return value.Int64();
        case core::ValueKind::Float:
            return value.Float();
        case core::ValueKind::Double:
            return value.Double();
        case core::ValueKind::String:
            return value.String();
        default:
            if (const core::Decimal* number = value.Boxed<core::Decimal>())
                return *number;
            return value.ToString();
    }
}

}  // namespace

void CultureTextBinder::Start() {
    target = GetComponent<engine::Text>();
    textBinding =
        std::make_shared<binding::Binding>(textSourcePath, core::ObjectHandle(this), "Text");
    bindingList.push_back(textBinding);
    if (!colorSourcePath.empty() && target)
        bindingList.push_back(std::make_shared<binding::Binding>(
            colorSourcePath, core::ObjectHandle(target.Get()), "color"));
    dataContext = binding::BindingUtility::AddBinding(bindingList, GetTransform());
    Own(Localization::Instance().LanguageChanged().Subscribe(
        core::Delegate<void()>(this, &CultureTextBinder::OnLocalize)));
}

void CultureTextBinder::OnDestroy() {
    binding::BindingUtility::RemoveBinding(bindingList, dataContext);
}

void CultureTextBinder::SetText(core::Value value) {
    value_ = std::move(value);
    if (!target)
        return;
    const core::CultureInfo& culture = Localization::Instance().CurrentCulture();
    if (textFormatString.empty()) {
        target->SetText(value_.IsNull()
                            ? std::string()
                            : core::FormatArgs(culture, "{0}", {{ToFormatArg(value_)}}));
        return;
    }
    const core::FormatArg arg = value_.IsNull() ? core::FormatArg("") : ToFormatArg(value_);
    target->SetText(core::Format(culture, textFormatString, arg));
}

void CultureTextBinder::OnLocalize() {
    if (textBinding && textBinding->IsBound())
        textBinding->UpdateTarget();
}

}  // namespace data
