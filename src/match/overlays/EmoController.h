#pragma once

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "binding/BindableVantik.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "match/MatchViews.h"

namespace match {

// The template of one kind of emoticon.
struct EmoItem {
    EmoType emoType = EmoType::Help;
    engine::Ref<engine::GameObject> prefab;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("emoType", &EmoItem::emoType),
                               engine::Field("prefab", &EmoItem::prefab));
    }
};

// Emoticons over points of the arena, placed on the UI canvas every frame: attached ones
// follow their anchor until hidden by their owner; free-standing ones stay over the world
// point where they appeared until their animation hides them.
class EmoController : public binding::BindableVantik, public IEmoticonView {
public:
    engine::Ref<engine::Camera> threeDCamera;
    engine::Ref<engine::Camera> twoDCamera;
    engine::Ref<engine::Transform> parentNode;
    std::vector<EmoItem> emoItems;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("threeDCamera", &EmoController::threeDCamera),
                               engine::Field("twoDCamera", &EmoController::twoDCamera),
                               engine::Field("parentNode", &EmoController::parentNode),
                               engine::Field("emoItems", &EmoController::emoItems));
    }

    // The current controller, else one found in the scene; logs "Can not find
    // EmoController instance" when there is none.
    static EmoController* Instance();

    // Over the target's child "EmoNode" (nothing without one).
    void Show(engine::Transform& target, EmoType emoType, bool autoDestory);
    // Over the node itself.
    void ShowSelf(engine::Transform& node, EmoType emoType, bool autoDestory) override;
    // autoDestory: `target` is a free-standing emoticon; otherwise the owner of an attached
    // one. Nothing for an emoticon that is not recorded.
    void Hide(engine::Transform& target, bool autoDestory) override;

    // Runs after the match camera has moved.
    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    size_t AttachedCount() const { return pendingItemList_.size(); }
    size_t FreeStandingCount() const { return autoDestoryDic_.size(); }

private:
    // An attached emoticon: its owner, the anchor it follows and the emoticon.
    struct Attached {
        engine::Ref<engine::Transform> owner;
        engine::Ref<engine::Transform> anchor;
        engine::Ref<engine::GameObject> emoticon;
    };

    void PrepareTables();
    void ShowOver(engine::Transform& owner, engine::Transform& anchor, EmoType emoType,
                  bool autoDestory);
    void Place(engine::GameObject& emoticon, const engine::Vector3& world) const;

    bool tablesReady_ = false;
    std::vector<Attached> pendingItemList_;
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vector3>> autoDestoryDic_;
    std::map<EmoType, EmoItem> emoDic_;
    static engine::Ref<EmoController> instance_;
};

}  // namespace match

CORE_TYPE_NAME(match::EmoController, "Vorrel.EmoController");
CORE_TYPE_NAME(match::EmoItem, "Vorrel.EmoController.EmoItem");
