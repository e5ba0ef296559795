#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/BindableObject.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/math/Color.h"
#include "match/PlayerData.h"

namespace match {

// One row of a ranking: a train's record as the row templates read it. The record belongs
// to the match manager's score book; several rows may stand over the same record. Every
// value is computed on reading; the rewards use the current match manager's tables (none:
// 0).
class RankItemModel : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(RankItemModel, binding::BindableObject) {
        CORE_READONLY_PROPERTY(Name);
        CORE_READONLY_PROPERTY(Rank);
        CORE_READONLY_PROPERTY(Score);
        CORE_READONLY_PROPERTY(KillScore);
        CORE_READONLY_PROPERTY(IsDie);
        CORE_READONLY_PROPERTY(IsLocalPlayer);
        CORE_READONLY_PROPERTY(RankReward);
        CORE_READONLY_PROPERTY(KillReward);
        CORE_READONLY_PROPERTY(TotalReward);
        CORE_READONLY_PROPERTY(DoubleTotalReward);
        CORE_READONLY_PROPERTY(ThreeTotalReward);
        CORE_READONLY_PROPERTY(RankBgColor);
        CORE_READONLY_PROPERTY(RankTextColor);
        CORE_READONLY_PROPERTY(OddOrEven);
        CORE_READONLY_PROPERTY(IsRankThree);
        p.Property("nestData", &RankItemModel::nestData, &RankItemModel::SetNestData);
    }

    explicit RankItemModel(std::shared_ptr<PlayerData> data) : nestData_(std::move(data)) {}

    const std::shared_ptr<PlayerData>& nestData() const { return nestData_; }
    void SetNestData(std::shared_ptr<PlayerData> data) { nestData_ = std::move(data); }

    std::string Name() const;
    int32_t Rank() const;
    // The kill score while alive, else 0.
    int32_t Score() const;
    int32_t KillScore() const;
    bool IsDie() const;
    bool IsLocalPlayer() const;
    int32_t RankReward() const;
    int32_t KillReward() const;
    int32_t TotalReward() const { return RankReward() + KillReward(); }
    int32_t DoubleTotalReward() const { return 2 * TotalReward(); }
    int32_t ThreeTotalReward() const { return 3 * KillReward() + 3 * RankReward(); }
    // Red, amber and cyan for places 1 to 3, grey for the rest.
    engine::Color RankBgColor() const;
    // The place colours for 1 to 3, white for the rest.
    engine::Color RankTextColor() const;
    bool OddOrEven() const { return Rank() % 2 != 0; }
    bool IsRankThree() const { return Rank() < 4; }

    // Every bound widget of the row reads its values again.
    void Refresh() { NotifyAllPropertiesChanged(); }

private:
    std::shared_ptr<PlayerData> nestData_;
};

}  // namespace match

CORE_TYPE_NAME(match::RankItemModel, "RankItemModel");
