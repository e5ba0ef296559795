#pragma once

#include <tuple>

#include "engine/animation/Animator.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/RequiredReference.h"
#include "ui/render/BendController.h"

namespace ui {

// Drives the world bend of a scene: bends while enabled, sends the bend values every frame,
// and turns the bend sideways through the integer "Horizontal" of `bendAnimator`, which
// animates the bend values.
class RenderController : public engine::Component {
public:
    enum class BendDirection { Down = 0, Up = 1, Left = 2, Right = 3, Center = 4 };

    engine::Ref<BendController> bendController;
    engine::Ref<engine::Animator> bendAnimator;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("bendController", &RenderController::bendController),
                               engine::Field("bendAnimator", &RenderController::bendAnimator));
    }

    // The registered controller, else the first in the loaded scenes; logs "Can not find
    // RenderController instance" and gives nullptr without one.
    static RenderController* Instance();

    void SetEnable(bool enable);
    // "Horizontal" -1 for Left, 1 for Right, 0 otherwise.
    void SetBendDirection(BendDirection direction);
    // The bend values of this frame, sent when they changed.
    void UpdateShader();

    void Awake() override;
    void OnEnable() override { SetEnable(true); }
    void OnDisable() override { SetEnable(false); }
    void Update() override { UpdateShader(); }
    void OnDestroy() override;

private:
    MissingReferences missing_;
    static inline engine::Ref<RenderController> instance;
};

ENGINE_ENUM(RenderController::BendDirection, Down, Up, Left, Right, Center)

// An editor aid: bends while enabled and sends the bend values once more every frame,
// through `controller` when it is set.
class DebugRenderController : public engine::Component {
public:
    engine::Ref<RenderController> controller;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("controller", &DebugRenderController::controller));
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace ui
