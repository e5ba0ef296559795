#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Value.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace binding {

// Shows a source value as the text of the Text on its object: the value's text form, with
// every backslash-n pair turned into a line break, put through `formatString` ("Gold: {0}")
// when one is set. A null value leaves the text as it is; a format the text cannot go
// through shows the text alone, with a warning. TextPicBinder does the same for a TextPic.
class TextBinder : public Binder {
public:
    DECLARE_PROPERTIES(TextBinder) { CORE_PROPERTY(Text); }

    std::string path;
    std::string formatString;

    const core::Value& Text() const { return value_; }
    void SetText(core::Value value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &TextBinder::path),
                               engine::Field("formatString", &TextBinder::formatString));
    }

    // What a text binder shows for a value (nullopt: leave the text as it is).
    static std::optional<std::string> Shown(const core::Value& value,
                                            const std::string& formatString,
                                            const engine::Object* context);

protected:
    // The widget is found by the derived binder's exact type.
    virtual engine::Text* FindText();

private:
    engine::Ref<engine::Text> text_;
    core::Value value_;
};

class TextPicBinder : public TextBinder {
public:
    DECLARE_PROPERTIES(TextPicBinder, TextBinder) { (void)p; }

protected:
    engine::Text* FindText() override;
};

}  // namespace binding

CORE_TYPE_NAME(binding::TextBinder, "Vorrel.DataBinding.TextBinder");
CORE_TYPE_NAME(binding::TextPicBinder, "Vorrel.DataBinding.TextPicBinder");
