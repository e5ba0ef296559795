#pragma once

#include <tuple>
#include <vector>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "match/IPositionMonitorTarget.h"
#include "match/MatchViews.h"
#include "match/overlays/EnemyMonitorItem.h"

namespace match {

// The off-screen indicators: after every frame's updates, while switched on and measured
// from a centre, it shows the previous frame's evaluation and then evaluates every target
// again; each target outside the main camera's view gets an indicator at the screen's edge
// (inside `viewPortRange`) pointing toward it, with its length. Indicators are made on
// demand and reused in order.
class EnemyPositionMonitor : public engine::Component, public IOffscreenIndicatorView {
public:
    engine::Ref<EnemyMonitorItem> viewTemplate;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Vector4 viewPortRange{0, 1, 0, 1};  // x in [x, y], y in [z, w], viewport units
    engine::Ref<engine::Transform> centerTarget;
    std::vector<engine::Ref<EnemyMonitorItem>> instanceList;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("viewTemplate", &EnemyPositionMonitor::viewTemplate),
            engine::Field("container", &EnemyPositionMonitor::container),
            engine::Field("mainCamera", &EnemyPositionMonitor::mainCamera),
            engine::Field("uiCamera", &EnemyPositionMonitor::uiCamera),
            engine::Field("viewPortRange", &EnemyPositionMonitor::viewPortRange));
    }

    // The current monitor, else one found in the scene; logs "Can not find
    // EnemyPositionMonitor instance" when there is none.
    static EnemyPositionMonitor* Instance();

    bool EnableMonitor() const { return enableMonitor_; }
    // Switching off deactivates every indicator; switching on does not bring them back.
    void SetEnableMonitor(bool enable);

    // A registered target is not added twice; removing an unknown one does nothing.
    void AddTarget(IPositionMonitorTarget& target) override;
    void RemoveTarget(IPositionMonitorTarget& target) override;
    void SetCenterTarget(engine::Transform* center) override { centerTarget = center; }
    int TargetCount() const { return static_cast<int>(currentMoniteTargets_.size()); }

    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // A registered target; one that is a scene component is held by weak handle, so a
    // destroyed train is skipped and dropped instead of touched.
    struct MonitorTarget {
        IPositionMonitorTarget* target = nullptr;
        engine::Ref<engine::Component> object;
        bool isObject = false;
        IPositionMonitorTarget* Get() const { return !isObject || object ? target : nullptr; }
    };

    static MonitorTarget Track(IPositionMonitorTarget& target);
    // Shows the entries of the last evaluation.
    void UpdateDirection();
    void Evaluate();
    EnemyMonitorItem* IndicatorAt(size_t index);

    std::vector<MonitorTarget> currentMoniteTargets_;
    // Per off-screen target of the last evaluation, in target order.
    std::vector<engine::Vector3> positionList_;
    std::vector<engine::Vector3> directionList_;
    std::vector<PositionMonitorTargetType> typeList_;
    std::vector<MonitorTarget> targetList_;
    bool enableMonitor_ = false;
    static engine::Ref<EnemyPositionMonitor> instance_;
};

}  // namespace match

CORE_TYPE_NAME(match::EnemyPositionMonitor, "Vorrel.EnemyPositionMonitor");
