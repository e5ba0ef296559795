/*
 * Turns trigger contacts into events raised through the watching train's eventManager. OtherTrain
 * first narrows a collider down to another train. The sight trigger then names that train as the
 * enemy, while the closer one names the struck segment and stays silent when no segment lies above
 * the collider.
 */
#include "match/TrainSensor.h"

#include "core/GameEvents.h"
#include "engine/physics/Collider.h"
#include "match/Train.h"

namespace match {

namespace {

template <class E>
void Raise(Train& watcher, engine::Component& other) {
    E event;
    // Receivers compare ai with themselves, as AITrain does, to drop sightings made by other
    // trains.
    event.ai = engine::Ref<engine::Component>(&watcher);
    event.enemy = engine::Ref<engine::Component>(&other);
    watcher.eventManager.TriggerEvent(event);
}

TrainStep* SegmentOf(engine::Collider& other) {
    return other.FindInAncestors<TrainStep>();
}

}  // namespace

void TrainSensor::Awake() {
    train = GetComponentInParent<Train>(true);
}

Train* TrainSensor::OtherTrain(engine::Collider& other) const {
    if (!train || !(other.CompareTag("Player") || other.CompareTag("TrainHead")))
        return nullptr;
    Train* owner = other.FindInAncestors<Train>();
    // A tagged collider with no Train above it also yields nullptr, since owner is then null.
    return owner == train.Get() ? nullptr : owner;
}

void WatchEnemy::OnTriggerEnter(engine::Collider& other) {
    if (Train* enemy = OtherTrain(other))
        Raise<core::WatchEnemyEnterEvent>(*train, *enemy);
}

void WatchEnemy::OnTriggerExit(engine::Collider& other) {
    if (Train* enemy = OtherTrain(other))
        Raise<core::WatchEnemyExitEvent>(*train, *enemy);
}

void WatchHit::OnTriggerEnter(engine::Collider& other) {
    if (OtherTrain(other))
        if (TrainStep* segment = SegmentOf(other))
            Raise<core::HitEnemyEnterEvent>(*train, *segment);
}

void WatchHit::OnTriggerExit(engine::Collider& other) {
    if (OtherTrain(other))
        if (TrainStep* segment = SegmentOf(other))
            Raise<core::HitEnemyExitEvent>(*train, *segment);
}

}  // namespace match
