#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "match/Train.h"

namespace match::testing {

// A train for tests: it announces itself as the player or an enemy, mounts the manager's
// first weapon and, when driven, chases a near train's last carriage (its head once none is left)
// and swings once it is close and facing it with nothing of the prey in the way. Its draws come
// from the engine's generator, so a seeded match repeats.
class ScriptedTrain : public Train {
public:
    bool asPlayer = false;
    bool drive = true;    // chase and swing in Refresh; otherwise only the carriages follow
    float speed = 2.5f;   // units per second
    float reach = 1.3f;   // swings when the target segment is this near ...
    float aimAngle = 35;  // ... and within this angle of the heading
    int refreshCount = 0;
    int startGameCount = 0;
    int winRewardLevelCount = 0;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Train::DeclaredFields(),
                              std::make_tuple(engine::Field("asPlayer", &ScriptedTrain::asPlayer)));
    }

    void Init() override;
    void Refresh() override;
    void StartGame() override { ++startGameCount; }
    void WinRewardLevel() override { ++winRewardLevelCount; }
    void Die(Train* killer) override;

private:
    void Chase(float deltaTime);
    engine::Ref<Train> prey_;
    float retarget_ = 0;
};

void RegisterScriptedTrain();

}  // namespace match::testing
