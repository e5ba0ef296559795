/*
 * Links a list element to the data context on its view's root, and clears that link when the view
 * is given back.
 */
#include "binding/views/ItemView.h"

#include <memory>

#include "binding/IDataContext.h"
#include "binding/collections/KeyValuePair.h"
#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/system/Log.h"

namespace binding {

namespace {

core::ObjectHandle ElementSource(const core::Value& element) {
    if (element.Kind() == core::ValueKind::Object)
        return element.Object();
    // The entry is copied into a record of its own that the handle keeps alive, so the source does
    // not depend on how long the element value lives.
    if (const KeyValuePair* pair = PairOf(element))
        return core::ObjectHandle(std::make_shared<KeyValuePair>(*pair));
    return {};
}

}  // namespace

void BindItemView(engine::GameObject& view, const core::Value& element,
                  const engine::Object* context) {
    const core::ObjectHandle source = ElementSource(element);
    if (!source) {
        engine::Log::Error(
            core::Format("Item {0} is not an object a view can bind to", element.ToString()),
            context);
        return;
    }
    // A view without a data context is skipped without a message.
    if (auto* dataContext = view.GetComponent<IDataContext>())
        dataContext->SetSource(source);
}

void UnbindItemView(engine::GameObject& view) {
    if (auto* dataContext = view.GetComponent<IDataContext>())
        dataContext->SetSource({});
}

}  // namespace binding
