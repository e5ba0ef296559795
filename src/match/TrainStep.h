#pragma once

#include <cstdint>

#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace match {

class Train;

// One segment of a train: its head or a carriage. It finds its train among its ancestors
// when it is created.
class TrainStep : public engine::Component {
public:
    enum class TrainType : int32_t { Head = 0, Tail = 1, Body = 2 };

    engine::Ref<Train> train;
    TrainType trainType = TrainType::Head;

    // Called when the segment is created, before its train is looked up.
    virtual void Init() {}

    void Awake() override;
    Train* GetTrain() const { return train.Get(); }
};

ENGINE_ENUM(TrainStep::TrainType, Head, Tail, Body)

}  // namespace match

CORE_TYPE_NAME(match::TrainStep, "Vorrel.TrainStep");
