/*
 * Gives the fly tests a fixed random seed, a fly manager with its targets, and a way to step
 * frames. Manager has to run before WalletAnimator or any use of wallet_ and flyItems_, because it
 * creates both objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "../UiTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/system/Random.h"
#include "ui/fly/UIItemFlyManager.h"

namespace flytest {

// A UI fixture with a fly manager whose targets (the wallet, at (600, 900)) wake with it; its
// entries are built on the next frame.
class FlyFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Seeded for each test, so random draws do not depend on which tests ran before.
        engine::Random::InitState(7);
    }

    ui::UIItemFlyManager& Manager(std::initializer_list<ui::TargetType> types = {
                                      ui::TargetType::GoldReward}) {
        wallet_ = &engine::GameObject::Create("Wallet");
        wallet_->GetTransform().SetPosition({600, 900, 0});
        flyItems_ = &engine::GameObject::Create("FlyItems");
        engine::GameObject& holder = engine::GameObject::Create("FlyManager");
        // Inactive until the parent and targets are set, so the manager does not wake with an
        // empty target list.
        holder.SetActive(false);
        auto& manager = holder.AddComponent<ui::UIItemFlyManager>();
        manager.flyItemParent = &flyItems_->GetTransform();
        // Every type asked for shares the one wallet as its target.
        for (ui::TargetType type : types)
            manager.rewardTarget.push_back({type, &wallet_->GetTransform(), nullptr});
        holder.SetActive(true);
        return manager;
    }

    // The wallet bump animator on the wallet.
    engine::Animator& WalletAnimator() {
        auto& animator = wallet_->AddComponent<engine::Animator>();
        animator.SetController(
            engine::Assets::Load<engine::AnimatorController>("Animations/WalletBump"));
        return animator;
    }

    // With the default step, 30 frames make one second.
    void Frames(int count, double seconds = 1.0 / 30.0) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    // Null until Manager runs; a later call points both at new objects.
    engine::GameObject* wallet_ = nullptr;
    engine::GameObject* flyItems_ = nullptr;
};

}  // namespace flytest
