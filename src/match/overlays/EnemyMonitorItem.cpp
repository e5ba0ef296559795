/*
 * Drives the widgets of one indicator: arrow placement, amount text, pictures and alpha. Widgets
 * that are not set are skipped, so an item may leave some of them out.
 */
#include "match/overlays/EnemyMonitorItem.h"

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"

namespace match {

void EnemyMonitorItem::Awake() {
    if (!canvasGroup)
        canvasGroup = GetComponent<engine::CanvasGroup>();
}

void EnemyMonitorItem::UpdateDirectionItem(const engine::Vector3& direction) {
    if (!directionItem)
        return;
    directionItem->SetLocalRotation(
        engine::Quaternion::FromToRotation(engine::Vector3::Up(), direction));
    // With distance 60, direction (0, 1, 0) puts the arrow at (0, 60, 0); a vector longer than one
    // pushes it farther out.
    directionItem->SetLocalPosition(direction * distance);
}

void EnemyMonitorItem::UpdateFollowerAmount(int amount) {
    if (amountLabel)
        amountLabel->SetText(std::to_string(amount));
}

void EnemyMonitorItem::Init(PositionMonitorTargetType type) {
    if (type == currentType)
        return;
    // Stored before the search, so a kind without a config keeps the previous pictures and is not
    // searched for again on repeated calls.
    currentType = type;
    for (const MonitorConfig& config : configs) {
        if (config.type != type)
            continue;
        if (icon)
            icon->SetSprite(config.icon.Get());
        if (arrow)
            arrow->SetSprite(config.arrow.Get());
        return;
    }
}

void EnemyMonitorItem::SetAlpha(float alpha) {
    if (canvasGroup)
        canvasGroup->SetAlpha(alpha);
}

}  // namespace match
