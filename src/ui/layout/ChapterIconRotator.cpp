#include "ui/layout/ChapterIconRotator.h"

#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace ui {

void ChapterIconRotator::Update() {
    const engine::Quaternion step =
        engine::Quaternion::Euler(rotateSpeed * engine::Time::DeltaTime());
    for (const engine::Ref<engine::Transform>& item : rotateItems) {
        // An empty slot is skipped (logged once); the other items still turn.
        if (engine::Transform* transform = missing_.Required(item, *this, "rotateItems"))
            transform->SetLocalRotation(transform->LocalRotation() * step);
    }
}

}  // namespace ui
