/*
 * Checks how a match books hits: points, deaths, death ranks, the list of live trains, carriage
 * types, sounds and the events raised. A strike is delivered at one of three depths: on a part
 * with the attacker named, which books points; on the victim alone, which only changes that train;
 * or as a whole swing, with Attack followed by a contact. Results are read from the manager's
 * player records, from the journal of recorded calls and from the event counter. Time passes only
 * when a test runs frames, so the flash and freeze tests step the clock themselves.
 */
#include <gtest/gtest.h>

#include <map>

#include "MatchFixture.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Random.h"
#include "match/ThirdPersonCamera.h"
#include "ui/Hex2ColorHelp.h"

namespace match::testing {
namespace {

// Counts the match events the HUD and the computer trains hear.
class BusCounter : public engine::Component {
public:
    // Both counts start at zero and are not reset, so an expectation covers everything raised
    // since Listen was called.
    int refreshKillData = 0;
    int finishAttack = 0;
    void Listen() {
        auto bus = core::EventManager::Instance();
        bus.AddListener<core::RefreshKillData>({this, &BusCounter::OnRefresh});
        bus.AddListener<core::FinishAttackEvent>({this, &BusCounter::OnFinish});
    }
    void OnRefresh(const core::RefreshKillData&) { ++refreshKillData; }
    void OnFinish(const core::FinishAttackEvent&) { ++finishAttack; }
};

// Gives each test a started level of six trains, the player and five enemies, with three carriages
// on the trains the tests cut.
class HitRulesTest : public MatchFixture {
protected:
    // The level must start first, because the counter is attached to the manager's object.
    // Counting and the cleared journal begin after that, so nothing raised or logged while the
    // level loads reaches a test.
    void SetUp() override {
        MatchFixture::SetUp();
        StartLevel();
        counter = &manager->GetGameObject().AddComponent<BusCounter>();
        counter->Listen();
        journal.calls.clear();
        // Trains that drove on their own could strike each other and spoil the exact counts.
        for (ScriptedTrain* t : Trains())
            t->drive = false;
    }

    // Takes every carriage off a train, as cuts would have.
    static void Strip(Train& train) {
        // Deactivates the objects while the list still names them; once it is cleared the loop
        // could not reach them. Nothing is scored or reported by this, unlike a real cut.
        for (auto& child : train.childs)
            child->GetGameObject().SetActive(false);
        train.childs.clear();
    }
    // The attacker destroys the victim's head through the attacker's side of the rules.
    static bool Eliminate(Train& attacker, Train& victim) {
        // A head refuses a hit while a carriage remains, so the victim is stripped first.
        // Invincibility is left as it is: a test that has just cut the victim clears the flag
        // itself.
        Strip(victim);
        return victim.trainHead02->HitHead(attacker);
    }
    // Dereferences without a check, so the train must have a record in the current match. Records
    // outlive the train's removal from the list, which lets tests read the rank of a dead train.
    PlayerData& Record(const Train& train) { return *manager->GetPlayerData(train); }
    // Runs frames of 1/100 s for about `seconds`.
    void Advance(double seconds) {
        // Adding a half before the cast rounds to the nearest frame: 0.85 s gives 85.5, cut to 85
        // frames. Without it, a product a hair below a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i)
            Frame(0.01);
    }

    // Belongs to the manager's object, so it must be fetched again after another StartLevel.
    BusCounter* counter = nullptr;
};

// Uses two computer trains, so no emoticon call for the player joins the journal.
TEST_F(HitRulesTest, AHeadHitScoresEliminatesAndRemovesTheVictimInOrder) {
    ScriptedTrain* attacker = Enemies()[0];
    ScriptedTrain* victim = Enemies()[1];
    ASSERT_TRUE(Eliminate(*attacker, *victim));
    EXPECT_EQ(Record(*attacker).killScore, 3);
    EXPECT_EQ(manager->playerDieCount, 1);
    EXPECT_EQ(Record(*victim).dieRank, 1);
    EXPECT_TRUE(victim->isDie);
    EXPECT_FALSE(victim->trainHead->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->trains().size(), 5u);
    // Comparing the whole list checks the order of the two removals and also that no other call
    // was recorded.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"Remove " + victim->PlayerName,
                                                       "RemoveTarget " + victim->PlayerName}));
    EXPECT_EQ(counter->refreshKillData, 1);
    // Five trains are left, and the finish cue waits for two.
    EXPECT_EQ(counter->finishAttack, 0);
}

TEST_F(HitRulesTest, ABodyHitScoresOneAndShowsTheVictimsNewLength) {
    ScriptedTrain* attacker = Player();
    ScriptedTrain* victim = Enemies()[0];
    ASSERT_TRUE(victim->childs.back()->Hit(*attacker));
    EXPECT_EQ(Record(*attacker).killScore, 1);
    EXPECT_EQ(victim->childs.size(), 2u);
    // Two carriages remain but the length shown is 3, one more than childs.size().
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"RefreshTrainSteps " + victim->PlayerName + " 3",
                                        "ShowSelf scripted_player HitBody auto"}));
    EXPECT_EQ(counter->refreshKillData, 1);
    // A computer train's cut shows no emoticon.
    journal.calls.clear();
    // Takes another victim, because the first is invincible after its cut.
    ASSERT_TRUE(Enemies()[1]->childs.back()->Hit(*Enemies()[2]));
    EXPECT_EQ(journal.Count("ShowSelf scripted_player HitBody auto"), 0u);
}

TEST_F(HitRulesTest, FiveEliminationsOfSixRankTheTrainsAndCrownTheLast) {
    const auto enemies = Enemies();
    ScriptedTrain* player = Player();
    // The player is eliminated second; the last enemy does all the work.
    ScriptedTrain* killer = enemies[4];
    // With the player second, the test sees the camera both before and after its own train is
    // lost.
    const std::vector<ScriptedTrain*> order = {enemies[0], player, enemies[1], enemies[2],
                                               enemies[3]};
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(Eliminate(*killer, *order[i])) << i;
        EXPECT_EQ(Record(*order[i]).dieRank, static_cast<int>(i) + 1);
        // The camera keeps the player until the player falls, then moves to a live train.
        engine::Transform* followed = manager->thirdPersonCamera->follow.Get();
        // Later rounds repeat the check because the train being followed may itself be the next to
        // fall, and the camera must then move again.
        if (i == 0) {
            EXPECT_EQ(followed, player->trainHead.Get());
        } else {
            bool onLive = false;
            for (const auto& t : manager->trains())
                onLive |= followed == t->trainHead.Get();
            EXPECT_TRUE(onLive) << i;
        }
    }
    EXPECT_TRUE(manager->gameOver);
    // dieRank counts deaths upwards, while the local rank is a finishing place. The player died
    // second of six, so the place is 6 - 2 + 1 = 5.
    EXPECT_EQ(manager->GetLocalPlayerDieRank(), 5);
    // Five heads at 3 points each.
    EXPECT_EQ(Record(*killer).killScore, 15);
    // A train that has not died keeps -1.
    EXPECT_EQ(Record(*killer).dieRank, -1);
    EXPECT_EQ(counter->finishAttack, 1);  // at two left
    EXPECT_EQ(counter->refreshKillData, 5);
    ASSERT_EQ(manager->trains().size(), 1u);
    EXPECT_TRUE(killer->winEffect->GetGameObject().ActiveSelf());  // Win played its effect
}

TEST_F(HitRulesTest, TheTwoLeftIncludingThePlayerGetTheFinishCueAndTheLastOneWins) {
    const auto enemies = Enemies();
    for (size_t i = 0; i < 4; ++i)
        ASSERT_TRUE(Eliminate(*Player(), *enemies[i]));
    // The fourth elimination leaves two trains, which raises the cue.
    EXPECT_EQ(counter->finishAttack, 1);
    EXPECT_EQ(journal.Count("ShowSelf scripted_player HitHead auto"), 4u);
    ASSERT_TRUE(Eliminate(*enemies[4], *Player()));
    // The player is the fifth to die, so the place is 6 - 5 + 1 = 2.
    EXPECT_EQ(manager->GetLocalPlayerDieRank(), 2);
    EXPECT_TRUE(enemies[4]->winEffect->GetGameObject().ActiveSelf());
    // Still four: the last head was taken by a computer train, which shows no emoticon for the
    // player.
    EXPECT_EQ(journal.Count("ShowSelf scripted_player HitHead auto"), 4u);
}

// A destroyed train is destroyed once: a strike on its wreck and a second report of its
// head count no second death, no points and no refresh.
TEST_F(HitRulesTest, AWreckCannotBeDestroyedAgain) {
    ScriptedTrain* attacker = Enemies()[0];
    ScriptedTrain* victim = Enemies()[1];
    ASSERT_TRUE(Eliminate(*attacker, *victim));
    // With the flag cleared, the refusals below cannot be put down to invincibility.
    victim->invincible = false;
    EXPECT_FALSE(victim->HitHead());
    EXPECT_FALSE(victim->trainHead02->HitHead(*attacker));
    // Raises the event by hand, past the checks on the train itself, so the manager has to refuse
    // the repeated report on its own. It names a third train as attacker to show that points would
    // not go there either.
    core::HitHeadEvent again;
    again.train = engine::Ref<engine::Component>(Enemies()[2]);
    again.enemy = engine::Ref<engine::Component>(victim->trainHead02.Get());
    core::EventManager::Instance().TriggerEvent(again);
    EXPECT_EQ(manager->playerDieCount, 1);
    EXPECT_EQ(Record(*victim).dieRank, 1);
    EXPECT_EQ(Record(*attacker).killScore, 3);
    EXPECT_EQ(Record(*Enemies()[2]).killScore, 0);
    EXPECT_EQ(counter->refreshKillData, 1);
    EXPECT_EQ(manager->trains().size(), 5u);
}

// The level loaded again is a new match: its hits are booked in a fresh score book just as
// the first match's were.
TEST_F(HitRulesTest, ASecondMatchAfterASceneReloadBooksHitsAsTheFirstDid) {
    ASSERT_TRUE(Eliminate(*Enemies()[0], *Enemies()[1]));
    // Loading again replaces the manager and the trains, so the steps of SetUp that depend on them
    // are repeated here.
    StartLevel();
    for (ScriptedTrain* t : Trains())
        t->drive = false;
    counter = &manager->GetGameObject().AddComponent<BusCounter>();
    counter->Listen();
    journal.calls.clear();
    ASSERT_EQ(manager->trains().size(), 6u);
    ScriptedTrain* attacker = Enemies()[0];
    ScriptedTrain* victim = Enemies()[1];
    ASSERT_TRUE(victim->childs.back()->Hit(*attacker));
    // The cut has just made the victim invincible, which must not stand in the way of the head
    // hit.
    victim->invincible = false;
    ASSERT_TRUE(Eliminate(*attacker, *victim));
    // One point for the carriage and three for the head; points carried over from the first match
    // would make it more.
    EXPECT_EQ(Record(*attacker).killScore, 4);
    EXPECT_EQ(manager->playerDieCount, 1);
    EXPECT_EQ(Record(*victim).dieRank, 1);
    EXPECT_EQ(counter->refreshKillData, 2);
    // A listener left over from the first match could record the removal a second time.
    EXPECT_EQ(journal.Count("Remove " + victim->PlayerName), 1u);
}

// ---- The swing ----

enum class Struck {
    Wall,
    OwnCarriage,
    NonLastCarriage,
    LastCarriage,
    HeadWithCarriages,
    BareHead,
    InvincibleLast
};

// One row of the table: what the weapon touches and what must follow.
struct SwingCase {
    const char* name;
    Struck struck;
    // What OnCollisionStaySelf returns: 1 when the contact cuts or destroys, 0 when it is blocked.
    // The third value, -1, means no contact was looked for and is tested apart from the table.
    int result;
    size_t victimCarriagesAfter;
    std::vector<std::string> sounds;  // by an on-screen attacker
};

// HitRulesTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring a second Test base.
class SwingTest : public HitRulesTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingTest, OneContactResolvesTheSwing) {
    const SwingCase& c = GetParam();
    AddAudio();
    ScriptedTrain* attacker = Enemies()[0];
    ScriptedTrain* victim = Enemies()[1];
    engine::GameObject* struck = nullptr;
    switch (c.struck) {
        case Struck::Wall:
            struck = &engine::GameObject::Create("AWall");
            struck->SetTag("Wall");
            break;
        case Struck::OwnCarriage:
            struck = &attacker->childs.back()->GetGameObject();
            break;
        case Struck::NonLastCarriage:
            struck = &victim->childs.front()->GetGameObject();
            break;
        case Struck::LastCarriage:
            struck = &victim->childs.back()->GetGameObject();
            break;
        case Struck::HeadWithCarriages:
            struck = &victim->trainHead->GetGameObject();
            break;
        case Struck::BareHead:
            // Carriages go before the swing, because a head that still has them only blocks.
            Strip(*victim);
            struck = &victim->trainHead->GetGameObject();
            break;
        case Struck::InvincibleLast:
            victim->invincible = true;
            struck = &victim->childs.back()->GetGameObject();
            break;
    }
    attacker->Attack();
    // The swing sounds as a miss before anything is touched. Reading the sounds also empties the
    // list, so the next read holds the contact's sound alone.
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Miss"});
    EXPECT_EQ(attacker->OnCollisionStaySelf(*struck), c.result);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    // The bare-headed victim is left out, since Strip emptied its list before the swing.
    if (c.struck != Struck::BareHead) {
        EXPECT_EQ(victim->childs.size(), c.victimCarriagesAfter);
    }
    EXPECT_EQ(victim->isDie, c.struck == Struck::BareHead);
    // The swing had its one contact: a second does nothing, even on a last carriage.
    EXPECT_EQ(attacker->OnCollisionStaySelf(Enemies()[2]->childs.back()->GetGameObject()), -1);
    EXPECT_EQ(Enemies()[2]->childs.size(), 3u);
}

// A blocked contact pairs 0 with Tap and leaves three carriages; a successful one pairs 1 with
// Thump. In the wall and own-carriage rows the count shows that the bystander was untouched. The
// row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SwingTest,
    ::testing::Values(SwingCase{"Wall", Struck::Wall, 0, 3, {"Tap"}},
                      SwingCase{"OwnCarriage", Struck::OwnCarriage, 0, 3, {"Tap"}},
                      SwingCase{"NonLastCarriage", Struck::NonLastCarriage, 0, 3, {"Tap"}},
                      SwingCase{"LastCarriage", Struck::LastCarriage, 1, 2, {"Thump"}},
                      SwingCase{"HeadWithCarriages", Struck::HeadWithCarriages, 0, 3, {"Tap"}},
                      SwingCase{"BareHead", Struck::BareHead, 1, 0, {"Thump"}},
                      SwingCase{"InvincibleVictim", Struck::InvincibleLast, 0, 3, {"Tap"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitRulesTest, OutsideASwingNoContactIsLookedFor) {
    ScriptedTrain* attacker = Enemies()[0];
    // No swing has begun, so even a last carriage, which would otherwise be cut, gives -1.
    EXPECT_EQ(attacker->OnCollisionStaySelf(Enemies()[1]->childs.back()->GetGameObject()), -1);
    attacker->Attack();
    attacker->attackBack();  // the forward phase is over
    EXPECT_EQ(attacker->OnCollisionStaySelf(Enemies()[1]->childs.back()->GetGameObject()), -1);
    EXPECT_EQ(Enemies()[1]->childs.size(), 3u);
}

TEST_F(HitRulesTest, AStruckPartWithBothAHeadAndACarriageAboveItGivesTheCarriagesResult) {
    ScriptedTrain* attacker = Enemies()[0];
    ScriptedTrain* victim = Enemies()[1];
    engine::GameObject& part = engine::GameObject::Create("Part");
    part.SetTag("Player");
    // Hangs the part under the last carriage, so a search upwards meets the head on the part
    // itself first and the carriage one level higher.
    part.GetTransform().SetParent(&victim->childs.back()->GetTransform());
    part.AddComponent<TrainHead>();  // a head nearer than the carriage
    attacker->Attack();
    // A result of 1 can only come from the carriage, as the victim's head would be blocked by its
    // carriages.
    EXPECT_EQ(attacker->OnCollisionStaySelf(part), 1);
    EXPECT_EQ(victim->childs.size(), 2u);
}

TEST_F(HitRulesTest, AContactFreezesTheWeaponFor200Milliseconds) {
    ScriptedTrain* attacker = Enemies()[0];
    ASSERT_TRUE(attacker->animator);
    int hitBacks = 0;
    // Counts the hit-back trigger, which must wait until the freeze is over and not fire on
    // contact.
    auto sub = attacker->AttackHitAnim()->SetEvent.Subscribe([&] { ++hitBacks; });
    attacker->Attack();
    engine::GameObject& wall = engine::GameObject::Create("AWall");
    wall.SetTag("Wall");
    ASSERT_EQ(attacker->OnCollisionStaySelf(wall), 0);
    EXPECT_EQ(attacker->animator->Speed(), 0);
    EXPECT_TRUE(attacker->isAttackBacking);
    // 0.1 s is inside the 0.2 s freeze; the next frame brings the total to 0.25 s, past its end.
    Frame(0.1);
    EXPECT_EQ(hitBacks, 0);
    EXPECT_EQ(attacker->animator->Speed(), 0);
    Frame(0.15);
    EXPECT_EQ(hitBacks, 1);
    EXPECT_EQ(attacker->animator->Speed(), 1);
    EXPECT_FALSE(attacker->isAttackBacking);
}

TEST_F(HitRulesTest, AnOffScreenComputerTrainIsSilentThePlayerAlwaysHeard) {
    AddAudio();
    ScriptedTrain* enemy = Enemies()[0];
    // Being off screen silences the computer train's swing, while the same state set on the player
    // below does not.
    enemy->ChangeVisibleState(false);
    enemy->Attack();
    EXPECT_TRUE(SoundsPlayed().empty());
    Player()->ChangeVisibleState(false);
    Player()->Attack();
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Miss"});
}

TEST_F(HitRulesTest, CuttingTheLastCarriageRetypesTheNewLastAndFlashesTwoSeconds) {
    ScriptedTrain* victim = Enemies()[0];
    ASSERT_EQ(victim->childs.size(), 3u);
    // Strikes the victim directly with no attacker, so this tests the train's own change and not
    // the scoring.
    ASSERT_TRUE(victim->Hit(*victim->childs.back()));
    ASSERT_EQ(victim->childs.size(), 2u);
    EXPECT_EQ(victim->childs.back()->trainType, TrainStep::TrainType::Tail);
    EXPECT_EQ(victim->childs.front()->trainType, TrainStep::TrainType::Body);
    EXPECT_TRUE(victim->invincible);
    engine::Material* material = victim->renderers.front()->GetMaterial();
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    // Channels run from 0 to 1, so 0.02 allows about 5 steps of 255. The slack is needed because
    // samples are taken 0.01 s away from the ends of a play; alpha is not compared.
    const auto near = [](engine::Color a, const char* hex) {
        const engine::Color b = ui::Hex2ColorHelp::HexToColor(hex);
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
               std::abs(a.b - b.b) < 0.02f;
    };
    // Four plays of 0.5 s, back and forth.
    Advance(0.01);
    EXPECT_TRUE(near(material->GetColor("_EmissionColor"), "D48500FF"));
    // The clock is now at 0.49 s, just before the first play ends on the darker colour.
    Advance(0.48);
    EXPECT_TRUE(near(material->GetColor("_EmissionColor"), "8C5800FF"));
    EXPECT_FALSE(victim->Hit(*victim->childs.back()));  // invincible
    EXPECT_FALSE(victim->HitHead());
    // At 0.99 s the second play has nearly returned to the starting colour.
    Advance(0.5);
    EXPECT_TRUE(near(material->GetColor("_EmissionColor"), "D48500FF"));
    // 1.84 s, still inside the two seconds; the next step reaches 2.04 s, when both the flag and
    // the emission must be off.
    Advance(0.85);
    EXPECT_TRUE(victim->invincible);
    Advance(0.2);
    EXPECT_FALSE(victim->invincible);
    EXPECT_FALSE(material->IsKeywordEnabled("_EMISSION"));

    // Two carriages: the cut leaves one, of type Body; its head is safe while it lasts.
    ScriptedTrain* other = Enemies()[1];
    other->Hit(*other->childs.back());
    // Each cut sets the flag again, so it is cleared before the second cut and once more before
    // the head is tried. That last refusal is then due to the remaining carriage alone.
    other->invincible = false;
    other->Hit(*other->childs.back());
    ASSERT_EQ(other->childs.size(), 1u);
    EXPECT_EQ(other->childs.back()->trainType, TrainStep::TrainType::Body);
    other->invincible = false;
    EXPECT_FALSE(other->HitHead());
}

// With three carriages the tail is taken with the level's tail chance, else the head with
// 1 in 3, else one of the two other carriages: seeded draws land in those bands.
TEST_F(HitRulesTest, TheArrestStepDrawsTheTailTheHeadAndTheBodiesInTheirBands) {
    ScriptedTrain* t = Enemies()[0];
    ASSERT_EQ(t->childs.size(), 3u);
    // A chance between 0 and 1. If it were 0.4, the remaining 0.6 would split into 0.2 for the
    // head and 0.4 for the two bodies, 0.2 each.
    const double tail = manager->attackTailGailv();
    ASSERT_GT(tail, 0.1);
    // A fixed seed repeats the same draws on each run, so the shares cannot fail by chance now and
    // then.
    engine::Random::InitState(5);
    std::map<TrainStep*, int> picks;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i)
        ++picks[t->GetArrestStep()];
    const auto share = [&](TrainStep* step) { return picks[step] / double(kDraws); };
    // Must come before share is used, because picks[step] adds a missing key and would hide a step
    // that was not drawn.
    EXPECT_EQ(picks.size(), 4u);
    // Over 6000 draws the standard deviation of a share is at most about 0.0065, so 0.02 is
    // roughly three of them.
    EXPECT_NEAR(share(t->childs[2].Get()), tail, 0.02);
    EXPECT_NEAR(share(t->trainHead02.Get()), (1 - tail) / 3, 0.02);
    EXPECT_NEAR(share(t->childs[0].Get()), (1 - tail) / 3, 0.02);
    EXPECT_NEAR(share(t->childs[1].Get()), (1 - tail) / 3, 0.02);

    // Carriages that are all tails leave no body to draw: the draw still ends, on the last.
    for (auto& child : t->childs)
        child->trainType = TrainStep::TrainType::Tail;
    // Repeats the draw so that the branch looking for a body is very likely to be reached; a
    // search that insisted on finding one would hang here.
    for (int i = 0; i < 50; ++i) {
        TrainStep* step = t->GetArrestStep();
        EXPECT_TRUE(step == t->childs.back().Get() || step == t->trainHead02.Get()) << i;
    }
}

TEST_F(HitRulesTest, TheArrestStepFollowsTheCarriagesLeft) {
    ScriptedTrain* t = Enemies()[0];
    // Shortens the train by hand, because real cuts would retype carriages and set invincibility
    // along the way.
    while (t->childs.size() > 1) {
        t->childs.back()->GetGameObject().SetActive(false);
        t->childs.pop_back();
    }
    // With one carriage left there is no chance involved, so a single call is enough.
    EXPECT_EQ(t->GetArrestStep(), t->childs.front().Get());
    Strip(*t);
    EXPECT_EQ(t->GetArrestStep(), t->trainHead02.Get());
    // Death outranks the bare head: the head is still there, yet nothing is offered as a target.
    t->isDie = true;
    EXPECT_EQ(t->GetArrestStep(), nullptr);
}

}  // namespace
}  // namespace match::testing
