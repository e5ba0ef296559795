#include "match/player/PlayerTrain.h"

#include "data/config/GameDataSet.h"
#include "engine/assets/Assets.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"
#include "match/TrainManager.h"
#include "match/player/IPlayerResultReceiver.h"
#include "match/weapon/WeaponMount.h"

namespace match {

namespace {
// Below this length a heading has no direction: the head keeps the one it has.
constexpr float kMinHeading = 1e-4f;
}  // namespace

void PlayerTrain::Init() {
    if (trainHead) {
        characterController = trainHead->GetGameObject().GetComponent<engine::CharacterMover>();
        if (characterController)
            characterController->detectCollisions = false;
    }
    CreateWeapon();
    if (trainManager)
        trainManager->AddPlayer(*this);
}

void PlayerTrain::CreateWeapon() {
    if (!trainManager)
        return;
    if (trainManager->playerWeapon.empty()) {
        const auto profile = TrainManager::CurrentProfile();
        if (!profile) {
            engine::Log::Error("No player weapon: no profile names the selected weapon", this);
            return;
        }
        const auto row =
            data::GameDataSet::Instance().GetCharacterItemData(profile->SelectedWeapon);
        if (!row) {
            engine::Log::Error(
                "No player weapon: no character row \"" + profile->SelectedWeapon + "\"", this);
            return;
        }
        trainManager->playerWeapon = row->AssetName;
    }
    const std::string path = "Prefabs/weapon/" + trainManager->playerWeapon;
    const engine::GameObject* original = engine::Assets::LoadTemplate(path);
    if (!original) {
        engine::Log::Error("No player weapon: the template \"" + path + "\" was not found", this);
        return;
    }
    MountWeapon(*this, *original, false);
}

void PlayerTrain::Refresh() {
    if (isAttackBacking || !trainManager || !trainManager->InputFlag() || gameOver)
        return;
    const float dt = engine::Time::DeltaTime();
    if (trainHead) {
        engine::Transform& head = *trainHead;
        engine::Vector3 forward = engine::Vector3::Lerp(head.Forward().Normalized(), targetVelocity,
                                                        dt * trainManager->rotateSpeed);
        forward.y = 0;
        // Lerping toward a reversed stick can cancel out: keep the heading then.
        if (forward.Magnitude() > kMinHeading)
            head.SetRotation(engine::Quaternion::LookRotation(forward));
        const engine::Vector3 speed =
            head.Forward().Normalized() *
            (engine::Time::FixedDeltaTime() * trainManager->standardVelocity);
        if (characterController)
            characterController->SimpleMove(speed);
    }
    FollowCarriages(dt);
}

void PlayerTrain::Win() {
    Train::Win();
    if (IPlayerResultReceiver* hud = FindPlayerResultReceiver())
        hud->OnPlayerWin();
    gameOver = true;
}

void PlayerTrain::Die(Train* killer) {
    Train::Die(killer);
    if (trainManager)
        trainManager->ChangeCameraFollowTarget(true);
    if (IPlayerResultReceiver* hud = FindPlayerResultReceiver(); hud && killer)
        hud->OnPlayerDefeat(*killer);
    gameOver = true;
}

void PlayerTrain::TimeOut() {
    Train::TimeOut();
    gameOver = true;
}

void PlayerTrain::WinRewardLevel() {
    gameOver = true;
}

}  // namespace match
