#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlatformFixture.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/analytics/DummyAnalytisProvider.h"

namespace {

using engine::LogType;
using platform::AnalyticsEvent;
using platform::AnalyticsManager;

class AnalyticsTest : public platformtest::PlatformFixture {
protected:
    AnalyticsManager& Manager() {
        return engine::GameObject::Create("Analytics").AddComponent<AnalyticsManager>();
    }
    std::vector<std::string> Lines(LogType type) const {
        std::vector<std::string> lines;
        for (const auto& entry : log_.Entries())
            if (entry.type == type)
                lines.push_back(entry.message);
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsReachTheDummyProviderWithTheirFields) {
    AnalyticsManager& manager = Manager();
    const std::pair<AnalyticsEvent, std::string> cases[] = {
        {platform::AdsPlay{"ShopGetGold"}, R"({"clickId":"ShopGetGold"})"},
        {platform::ShopPay{"1002"}, R"({"shopId":"1002"})"},
        {platform::SignDay{3}, R"({"day":3})"},
        {platform::LevelComplete{3, 42.5}, R"({"levelId":3,"levelTime":42.5})"},
        {platform::LevelAce{4}, R"({"LevelId":4})"},
        {platform::LevelLose{5}, R"({"LevelId":5})"},
        {platform::PassLevel{}, "{}"},
        {platform::AnalyticsType::Freebox_Count_Rolled, R"("Freebox_Count_Rolled")"},
        {"button_rate", R"("button_rate")"},
    };
    std::vector<std::string> expected;
    for (const auto& [event, json] : cases) {
        manager.SendEvent(event);
        expected.push_back("dummy SendTarnelEvent. event=" + json);
    }
    EXPECT_EQ(Lines(LogType::Info), expected);
    EXPECT_EQ(log_.Count(LogType::Warning) + log_.Count(LogType::Error), 0u);
}

TEST_F(AnalyticsTest, NoEventAndPrimitiveValuesAreRefused) {
    AnalyticsManager& manager = Manager();
    manager.SendEvent(nullptr);
    manager.SendEvent(AnalyticsEvent{});
    manager.SendEvent(static_cast<const char*>(nullptr));
    EXPECT_EQ(Lines(LogType::Warning), std::vector<std::string>(3, "event is null"));

    manager.SendEvent(7);
    manager.SendEvent(true);
    manager.SendEvent(2.5);
    EXPECT_EQ(Lines(LogType::Error),
              (std::vector<std::string>{"Invalid event type int", "Invalid event type bool",
                                        "Invalid event type double"}));
    EXPECT_TRUE(Lines(LogType::Info).empty());  // nothing reached the back end
}

TEST_F(AnalyticsTest, WithDebugOffTheDummyProviderWritesNothing) {
    AnalyticsManager& manager = Manager();
    manager.enableDebug = false;
    manager.CreateProvider();
    ASSERT_FALSE(manager.CurrentProvider()->EnableDebug());
    manager.SendEvent(platform::ReplayLevel{});
    manager.SendEvent("Finish_Tutorial");
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(AnalyticsTest, MappedIdsAndParametersFollowTheEventKind) {
    const AnalyticsEvent level = platform::LevelComplete{3, 42.5};
    EXPECT_EQ(level.EventId(), "LevelComplete");
    EXPECT_EQ(level.Parameters(),
              (std::vector<AnalyticsEvent::Parameter>{{"levelId", "3"}, {"levelTime", "42.5"}}));
    const AnalyticsEvent text = std::string("button_rate");
    EXPECT_EQ(text.EventId(), "button_rate");
    EXPECT_TRUE(text.Parameters().empty());
    const AnalyticsEvent counter = platform::AnalyticsType::Freebox_Count_Rolled;
    EXPECT_EQ(counter.EventId(), "Freebox_Count_Rolled");
    EXPECT_TRUE(counter.Parameters().empty());
    ASSERT_NE(level.As<platform::LevelComplete>(), nullptr);
    EXPECT_EQ(level.As<platform::LevelComplete>()->levelId, 3);
    EXPECT_EQ(level.As<platform::SignDay>(), nullptr);
}

TEST_F(AnalyticsTest, SendAllSendsOnlyWhatChangedSinceTheLastPass) {
    AnalyticsManager& manager = Manager();
    manager.PostEvent(platform::SignDay{1});
    manager.PostEvent(platform::SignDay{2});  // the latest of its type wins
    manager.PostEvent(platform::ShopPay{"1001"});
    manager.SendAll();
    EXPECT_EQ(Lines(LogType::Info),
              (std::vector<std::string>{R"(dummy SendTarnelEvent. event={"day":2})",
                                        R"(dummy SendTarnelEvent. event={"shopId":"1001"})"}));
    log_.Clear();
    manager.SendAll();  // nothing posted again
    manager.PostEvent(platform::SignDay{2});
    manager.PostEvent(platform::ShopPay{"1002"});
    manager.SendAll();  // the equal record is not sent again
    EXPECT_EQ(Lines(LogType::Info),
              std::vector<std::string>{R"(dummy SendTarnelEvent. event={"shopId":"1002"})"});
}

TEST_F(AnalyticsTest, InstanceIsCachedFoundOrMissing) {
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Can not find AnalyticsManager instance"));
    AnalyticsManager::TrySendEvent("button_sign");  // only the line again
    EXPECT_EQ(log_.Count(LogType::Warning), 2u);

    AnalyticsManager& manager = Manager();
    EXPECT_EQ(AnalyticsManager::Instance(), &manager);
    EXPECT_EQ(&manager.GetGameObject().GetScene(), &engine::SceneManager::Get().KeptScene());
    manager.SetEnabled(false);  // clears the cached instance; a search finds it again
    EXPECT_EQ(AnalyticsManager::Instance(), &manager);
}

TEST_F(AnalyticsTest, ASceneFilePlacesTheManagersWithTheirFields) {
    WriteAsset("Scenes/Start.json", R"({"objects": [
        {"name": "Analytics", "components": [{"type": "AnalyticsManager",
                                              "fields": {"enableDebug": false, "providerType": "Tarnel"}}]},
        {"name": "Platform", "components": [{"type": "ServiceProviderManager"}]},
        {"name": "Ads", "components": [{"type": "AdvertisementManager", "fields": {"enableDebug": true}}]}]})");
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Start"));
    AnalyticsManager* manager = AnalyticsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->providerType, platform::AnalyticsProviderType::Tarnel);
    EXPECT_FALSE(manager->CurrentProvider()->EnableDebug());
    EXPECT_TRUE(log_.Contains(LogType::Info, "Current provider Pennat"));
    EXPECT_TRUE(log_.Contains(LogType::Info, "Created TovuServiceProvider"));
}

}  // namespace
