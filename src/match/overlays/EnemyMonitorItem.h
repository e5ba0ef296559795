#pragma once

#include <tuple>
#include <vector>

#include "core/TypeName.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/IPositionMonitorTarget.h"

namespace match {

// The icon and arrow pictures of one kind of indicator target.
struct MonitorConfig {
    PositionMonitorTargetType type = PositionMonitorTargetType::Enemy;
    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::Sprite> arrow;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("type", &MonitorConfig::type),
                               engine::Field("icon", &MonitorConfig::icon),
                               engine::Field("arrow", &MonitorConfig::arrow));
    }
};

// One off-screen indicator: an icon with the target's length and an arrow pushed out
// toward the target. Its canvas group's alpha shows or hides it.
class EnemyMonitorItem : public engine::Component {
public:
    engine::Ref<engine::Transform> directionItem;  // the arrow
    float distance = 60;                           // the arrow's distance from the centre
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> arrow;
    engine::Ref<engine::Text> amountLabel;
    std::vector<MonitorConfig> configs;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // its own when not set
    PositionMonitorTargetType currentType = PositionMonitorTargetType::Invalid;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("directionItem", &EnemyMonitorItem::directionItem),
                               engine::Field("distance", &EnemyMonitorItem::distance),
                               engine::Field("icon", &EnemyMonitorItem::icon),
                               engine::Field("arrow", &EnemyMonitorItem::arrow),
                               engine::Field("amountLabel", &EnemyMonitorItem::amountLabel),
                               engine::Field("configs", &EnemyMonitorItem::configs),
                               engine::Field("canvasGroup", &EnemyMonitorItem::canvasGroup));
    }

    void Awake() override;

    // Turns the arrow's up axis to the direction and puts it at direction x distance.
    void UpdateDirectionItem(const engine::Vector3& direction);
    void UpdateFollowerAmount(int amount);
    // Takes the pictures of the kind's first config; nothing for the current kind.
    void Init(PositionMonitorTargetType type);

    float Alpha() const { return canvasGroup ? canvasGroup->Alpha() : 0.0f; }
    void SetAlpha(float alpha);
};

}  // namespace match

CORE_TYPE_NAME(match::EnemyMonitorItem, "Vorrel.EnemyMonitorItem");
CORE_TYPE_NAME(match::MonitorConfig, "Vorrel.EnemyMonitorItem.MonitorConfig");
