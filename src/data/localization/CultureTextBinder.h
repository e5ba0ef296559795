#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding/Binding.h"
#include "binding/BindingUtility.h"
#include "binding/IDataContext.h"
#include "core/reflection/Reflection.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

namespace data {

// Shows a bound value on the text widget of its object, written in the current
// language's culture (a German player reads "1,5"): the value alone, or through
// textFormatString ("{0:N0} Gold"). A null value empties the text when there is no format.
// The optional colorSourcePath drives the widget's colour. On a change of language the
// shown value is written again in the new culture.
//
// Its bindings are built on its first frame and added to the nearest data context ("Failed
// to find DataContext" without one); they are removed when it is destroyed.
class CultureTextBinder : public engine::Component, public virtual core::Reflected {
public:
    DECLARE_PROPERTIES(CultureTextBinder) {
        p.Property("Text", &CultureTextBinder::Text, &CultureTextBinder::SetText);
    }

public:
    std::string textSourcePath;
    std::string textFormatString;
    std::string colorSourcePath;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("textSourcePath", &CultureTextBinder::textSourcePath),
            engine::Field("textFormatString", &CultureTextBinder::textFormatString),
            engine::Field("colorSourcePath", &CultureTextBinder::colorSourcePath));
    }

    // The value last bound.
    const core::Value& Text() const { return value_; }
    void SetText(core::Value value);
    // Writes the bound value again (the language changed).
    void OnLocalize();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> target;
    std::shared_ptr<binding::Binding> textBinding;
    std::vector<binding::IDataContext::BindingPointer> bindingList;
    binding::DataContextRef dataContext;
    core::Value value_;
};

}  // namespace data
