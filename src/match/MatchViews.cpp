/*
 * Searches the scene for an overlay view on every call and keeps no pointer, so callers must check
 * for nullptr each time.
 */
#include "match/MatchViews.h"

#include "engine/object/Component.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace match {

IEmoticonView* FindEmoticonView() {
    if (auto* view = engine::FindObjectOfType<IEmoticonView>())
        return view;
    engine::Log::Info("Can not find EmoController instance");
    return nullptr;
}

INameTagView* FindNameTagView() {
    return engine::FindObjectOfType<INameTagView>();
}

}  // namespace match
