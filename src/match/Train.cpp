/*
 * Runs a train's swing, the rules for its contacts and the train's own losses. Attack opens a
 * swing, and OnCollisionStaySelf settles its first contact and passes a strike on another train to
 * the struck segment, which calls back into the victim's HitHead or Hit. The flags isAttacking,
 * isAttackBacking and isCollisionCheck carry the swing's state between contacts, animation events
 * and the delayed release of the weapon. Awake has to link the carriages before FollowCarriages
 * can move them.
 */
#include "match/Train.h"

#include <algorithm>

#include "binding/BindUtility.h"
#include "binding/DataContext.h"
#include "binding/commands/RelayCommand.h"
#include "core/ParticleHelper.h"
#include "core/Utils.h"
#include "engine/physics/Physics.h"
#include "engine/system/Random.h"
#include "engine/tween/Tweens.h"
#include "match/MatchSound.h"
#include "match/TrainManager.h"
#include "ui/Hex2ColorHelp.h"

namespace match {

namespace {

constexpr int kContactFreezeMilliseconds = 200;
constexpr const char* kEmissionKeyword = "_EMISSION";
constexpr const char* kEmissionColor = "_EmissionColor";
constexpr const char* kFlashFrom = "D48500FF";
constexpr const char* kFlashTo = "8C5800FF";
constexpr int kFlashPlays = 4;

// The tag only says that a train was struck; which segment it was is settled afterwards by
// component.
bool IsTrainTag(const engine::GameObject& object) {
    return object.CompareTag("Player") || object.CompareTag("TrainHead");
}

}  // namespace

Train::Train()
    : attackAnim_(std::make_shared<binding::AnimatorTrigger>()),
      attackHitAnim_(std::make_shared<binding::AnimatorTrigger>()) {}

engine::Vector3 Train::TargetPosition() const {
    return trainHead ? trainHead->Position() : GetTransform().Position();
}

// TrainManager::OnHitHead calls this after taking the train off its list, so the flag follows the
// loss of the head.
void Train::Die(Train*) {
    isDie = true;
}

void Train::Win() {
    core::ParticleHelper::PlayFx(winEffect.Get(), true);
}

void Train::TimeOut() {
    if (!isDie)
        core::ParticleHelper::PlayFx(winEffect.Get(), true);
}

void Train::Awake() {
    trainManager = TrainManager::Instance();
    eventManager = core::EventManager::Instance();
    if (trainHead) {
        trainHead02 = trainHead->GetGameObject().GetComponent<TrainHead>();
        myRigidbody = trainHead->GetGameObject().GetComponent<engine::RigidBody>();
    }
    childs.clear();
    for (TrainChildFollow* child : GetGameObject().GetComponentsInChildren<TrainChildFollow>(true))
        childs.emplace_back(child);
    for (size_t i = 0; i < childs.size(); ++i) {
        engine::Transform* ahead = i == 0 ? trainHead.Get() : &childs[i - 1]->GetTransform();
        // Without a head the first carriage gets no target and its UpdatePos returns early; the
        // carriages behind it are still linked.
        if (!ahead)
            continue;
        // With three carriages only i = 2 becomes the Tail, while a lone carriage at i = 0 stays a
        // Body.
        const bool last = i > 0 && i + 1 == childs.size();
        childs[i]->InitPos(*ahead, last ? TrainStep::TrainType::Tail : TrainStep::TrainType::Body);
    }
    eventManager.AddListener<core::StartGameEvent>(StartGameHandler());
}

void Train::Start() {
    Init();
    // Both commands exist before the train becomes the context's source, so a binding that reads
    // them then does not get null pointers.
    attackBackCommand_ = std::make_shared<binding::RelayCommand>([this] { attackBack(); });
    attackOverCommand_ = std::make_shared<binding::RelayCommand>([this] { attachOver(); });
    if (auto* context = GetComponent<binding::DataContext>())
        context->SetSource(core::ObjectHandle(this));
    renderers.clear();
    for (engine::Renderer* renderer :
         GetGameObject().GetComponentsInChildren<engine::Renderer>(true))
        renderers.emplace_back(renderer);
}

void Train::OnDestroy() {
    // The delayed callback and the tween go first, because the tween's callbacks hold a bare
    // pointer to this train.
    core::Utils::StopDelayBack(attackHitAnimTask);
    invincibleTween_.Kill();
    eventManager.RemoveListener<core::StartGameEvent>(StartGameHandler());
    Clear();
    binding::BindUtility::RemoveSource(core::ObjectHandle(this));
}

void Train::SetDirection(const engine::Vector2& direction) {
    // The second input axis becomes world z: (3, 4) gives (0.6, 0, 0.8), so the input's length
    // carries no speed.
    targetVelocity = engine::Vector3(direction.x, 0, direction.y).Normalized();
}

void Train::RefreshReal() {
    if (trainManager && trainManager->gameState != TrainManager::GameState::Ready)
        Refresh();
}

void Train::FollowCarriages(float deltaTime) {
    // Front to back matters: each carriage trails a point on the one ahead, so it follows the
    // place its leader has reached in this same pass.
    for (const auto& child : childs) {
        if (child)
            child->UpdatePos(deltaTime);
    }
}

bool Train::IsOwnObject(const engine::GameObject& object) const {
    return object.GetTransform().IsChildOf(GetTransform());
}

// ---- The swing ----

void Train::Attack() {
    if (isAttacking)
        return;
    if (Audible())
        PlayMatchSound("Miss");
    // Re-arms OnCollisionStaySelf, which looks for a contact only with both attack flags set and
    // this one clear.
    isCollisionCheck = false;
    isAttacking = true;
    isAttackBacking = true;
    attackAnim_->SetTrigger();
}

void Train::attackBack() {
    // Later contacts now return -1, while isAttacking still refuses a new Attack until the swing
    // ends.
    isAttackBacking = false;
}

void Train::attachOver() {
    isAttacking = false;
}

void Train::AttackHitBack() {
    attackHitAnim_->SetTrigger();
    isAttacking = false;
    isAttackBacking = false;
}

void Train::FreezeWeapon() {
    if (animator)
        animator->SetSpeed(0);
    // Cancelling a pending release first leaves one callback, timed from the latest contact.
    core::Utils::StopDelayBack(attackHitAnimTask);
    // The train may be destroyed within the delay, so the callback holds a Ref and tests it. It
    // leaves isAttacking set, which attachOver or AttackHitBack clears.
    attackHitAnimTask = core::Utils::DelayCallBack(
        [self = engine::Ref<Train>(this)] {
            if (!self)
                return;
            self->isAttackBacking = false;
            if (self->animator)
                self->animator->SetSpeed(1);
            self->attackHitAnim_->SetTrigger();
        },
        kContactFreezeMilliseconds);
}

int Train::OnCollisionStaySelf(engine::GameObject& struck) {
    if (!isAttacking || !isAttackBacking || isCollisionCheck)
        return -1;
    // Set before the kind of contact is known, so even an object without a train tag uses up the
    // swing, though it does not freeze the weapon.
    isCollisionCheck = true;
    // Testing for the train's own parts before the tags makes a strike on its own carriage count
    // like a wall, with no damage.
    if (struck.CompareTag(engine::Physics::WallTag()) || IsOwnObject(struck)) {
        FreezeWeapon();
        if (Audible())
            PlayMatchSound("Tap");
        return 0;
    }
    if (!IsTrainTag(struck))
        return 0;
    FreezeWeapon();
    bool result = false;
    // The struck object may sit below its segment, so the segment is looked for among the parents.
    TrainHead* head = core::Utils::FindInParents<TrainHead>(&struck);
    if (head && head != trainHead02.Get())
        result = head->HitHead(*this);
    if (auto* carriage = core::Utils::FindInParents<TrainChildFollow>(&struck))
        result = carriage->Hit(*this);
    return result ? 1 : 0;
}

// ---- Damage ----

void Train::PlayFinishEffectAt(const engine::Vector3& position) {
    if (!attckFinishEffect)
        return;
    attckFinishEffect->GetTransform().SetPosition(position);
    core::ParticleHelper::PlayFx(attckFinishEffect.Get(), true);
}

// Returns false without changing anything when the loss is refused. On success the head is hidden
// but isDie is still false; it is set once TrainHead::HitHead raises its event and the manager
// calls Die.
bool Train::HitHead() {
    // A destroyed train cannot be destroyed again (its wreck stays in the scene).
    if (isDie || invincible || !childs.empty())
        return false;
    const engine::Vector3 at = TargetPosition();
    if (trainHead)
        trainHead->GetGameObject().SetActive(false);
    PlayFinishEffectAt(at);
    if (isLocalPlayer)
        core::Utils::LongVibrate();
    return true;
}

// Does not test the carriage's place in the list: TrainChildFollow::Hit has already made sure that
// it is the last one.
bool Train::Hit(TrainChildFollow& carriage) {
    if (invincible)
        return false;
    const engine::Vector3 at = carriage.GetTransform().Position();
    std::erase_if(childs,
                  [&](const engine::Ref<TrainChildFollow>& c) { return c.Get() == &carriage; });
    carriage.GetGameObject().SetActive(false);
    InvincibleHandle();
    // Losing C from A, B, C turns B into the Tail. When only A is left it keeps the type Body, as
    // Awake gives a lone carriage.
    if (childs.size() >= 2 && childs.back()->trainType == TrainStep::TrainType::Body)
        childs.back()->trainType = TrainStep::TrainType::Tail;
    PlayFinishEffectAt(at);
    if (isLocalPlayer)
        core::Utils::LongVibrate();
    return true;
}

// The flash also times the invincibility: the flag is cleared by the tween's OnComplete, not by a
// separate timer.
void Train::InvincibleHandle() {
    invincible = true;
    std::vector<engine::Material*> materials;
    for (const auto& renderer : renderers) {
        if (!renderer)
            continue;
        if (engine::Material* material = renderer->GetMaterial()) {
            material->EnableKeyword(kEmissionKeyword);
            materials.push_back(material);
        }
    }
    // Each play lasts a quarter of the invincible time: the fallback of 2 s gives 0.5 s, and four
    // plays fill the 2 s. Changing kFlashPlays alone would change how long the train is protected.
    const float seconds = (trainManager ? trainManager->invincibleTime : 2.0f) * 0.25f;
    invincibleTween_.Kill();
    invincibleTween_ =
        engine::Tweens::FromTo<engine::Color>(this, ui::Hex2ColorHelp::HexToColor(kFlashFrom),
                                              ui::Hex2ColorHelp::HexToColor(kFlashTo), seconds,
                                              [materials](engine::Color colour) {
                                                  for (engine::Material* material : materials)
                                                      material->SetColor(kEmissionColor, colour);
                                              })
            .SetLoops(kFlashPlays, engine::LoopType::Yoyo)
            .OnComplete([this, materials] {
                for (engine::Material* material : materials)
                    material->DisableKeyword(kEmissionKeyword);
                invincible = false;
            });
}

// The choice takes up to two chance draws before a body carriage is picked. With a tail chance of
// 0.5 and four carriages, the tail gets 0.5, the head 0.5 * 0.25 = 0.125 and the other carriages
// share 0.375. A single carriage is returned without a draw.
TrainStep* Train::GetArrestStep() {
    if (isDie)
        return nullptr;
    if (childs.empty())
        return trainHead02.Get();
    if (childs.size() == 1)
        return childs.front().Get();
    const float tailChance = trainManager ? trainManager->attackTailGailv() : 0.0f;
    if (engine::Random::Value() < tailChance)
        return childs.back().Get();
    if (engine::Random::Value() < 1.0f / static_cast<float>(childs.size()))
        return trainHead02.Get();
    // One draw among the live carriages that are not the tail (redrawing until one fits
    // would never end when none does); with none such, the last live carriage.
    std::vector<engine::Ref<TrainChildFollow>> bodies;
    for (const auto& child : childs)
        if (child && child->trainType != TrainStep::TrainType::Tail)
            bodies.push_back(child);
    if (TrainChildFollow* pick = core::Utils::RandomOne(bodies).Get())
        return pick;
    for (auto it = childs.rbegin(); it != childs.rend(); ++it)
        if (*it)
            return it->Get();
    return trainHead02.Get();
}

}  // namespace match
