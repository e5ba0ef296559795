#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

void Gather(RectTransform& rect, std::vector<RectTransform*>& out) {
    out.push_back(&rect);
    for (Transform* child : rect.Children()) {
        GameObject& go = child->GetGameObject();
        if (!go.ActiveSelf())
            continue;
        if (RectTransform* r = go.GetRectTransform())
            Gather(*r, out);
    }
}

template <class T>
std::vector<T*> Enabled(const GameObject& go) {
    std::vector<T*> out;
    for (auto& c : go.Components())
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsActiveAndEnabled())
            out.push_back(t);
    return out;
}

void RunControllers(const std::vector<RectTransform*>& order, bool horizontal) {
    for (RectTransform* rect : order) {
        auto controllers = Enabled<ILayoutController>(rect->GetGameObject());
        // Self controllers size the rectangle before a group places its children in it.
        for (int pass = 0; pass < 2; ++pass) {
            for (ILayoutController* c : controllers) {
                const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
                if (self != (pass == 0))
                    continue;
                if (horizontal)
                    c->SetLayoutHorizontal();
                else
                    c->SetLayoutVertical();
            }
        }
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (!root.GetGameObject().ActiveInHierarchy())
        return;
    std::vector<RectTransform*> order;
    Gather(root, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (ILayoutElement* e : Enabled<ILayoutElement>((*it)->GetGameObject()))
            e->CalculateLayoutInputHorizontal();
    RunControllers(order, true);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (ILayoutElement* e : Enabled<ILayoutElement>((*it)->GetGameObject()))
            e->CalculateLayoutInputVertical();
    RunControllers(order, false);
}

}  // namespace engine
