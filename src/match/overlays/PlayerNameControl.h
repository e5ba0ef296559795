#pragma once

#include <map>
#include <string>
#include <tuple>

#include "binding/views/ViewPool.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "match/MatchViews.h"
#include "match/overlays/NameItem.h"

namespace match {

class UIFollow;

// The name tags of a level: one pooled tag per train, kept by the train's name, with the
// crown on the leader's tag.
class PlayerNameControl : public engine::Component, public INameTagView {
public:
    engine::Ref<engine::GameObject> nameItemView;  // the tag template
    engine::Ref<binding::ViewPool> viewPool;       // looked up on first use
    std::map<std::string, engine::Ref<NameItem>, std::less<>> nameDictionary;
    std::string lastName;  // the train that wears the crown

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("nameItemView", &PlayerNameControl::nameItemView));
    }

    // The current controller, else one found in the scene (no log).
    static PlayerNameControl* Instance();

    void Awake() override;
    void OnDestroy() override;

    // A tag for the train, hung on its UIFollow (logs a warning when it has none).
    void AddName(Train& train, const std::string& name, bool isPlayer) override;
    // A tag on the anchor: a pooled view (a fresh one without a pool), the name in yellow
    // for the player and white for the others. A name already tagged keeps its first tag.
    void AddName(UIFollow& follow, const std::string& name, bool isPlayer);
    // Hides the tag; it stays recorded.
    void Remove(const std::string& name) override;
    void RefreshTrainSteps(const std::string& name, int steps) override;
    // Takes the crown from the previous leader and shows or hides it on `name`.
    void RefreshRank(const std::string& name, bool show);

private:
    NameItem* Find(const std::string& name) const;
    engine::GameObject* TakeView();

    bool poolLookedUp_ = false;
    static engine::Ref<PlayerNameControl> instance_;
};

}  // namespace match

CORE_TYPE_NAME(match::PlayerNameControl, "Vorrel.PlayerNameControl");
