#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "data/config/GameDataSet.h"
#include "data/localization/Localization.h"
#include "engine/object/GameObject.h"
#include "match/hud/MainMenuViewModelLevel.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/AdvertisementManager.h"
#include "platform/ads/IAdProvider.h"
#include "platform/analytics/AnalyticsManager.h"
#include "services/ServicesReset.h"
#include "services/client/ClientService.h"
#include "services/server/LocalServerService.h"
#include "services/server/MemoryDocumentStorage.h"

namespace match::testing {

// The property names an object raises, in order ("*" for all of them).
class PropertyJournal {
public:
    explicit PropertyJournal(binding::INotifyPropertyChanged& source) {
        source.AddPropertyChanged(
            binding::PropertyChangedHandler([this](core::Reflected*, binding::PropertyName name) {
                names.push_back(name.IsNone() ? "*" : std::string(name.Text()));
            }));
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    std::vector<std::string> names;
};

// An advertising back end that records the placements shown; the test ends each one with
// the result it chooses (Finish).
class RecordingAdProvider final : public platform::IAdProvider {
public:
    bool IsReady() const override { return true; }
    core::Event<platform::AdsResult>& CloseEvent() override { return close_; }
    void Show(const std::string& adGroupID, data::AdsType) override { shown.push_back(adGroupID); }
    void ShowImmediately(const std::string&, data::AdsType) override {}
    void CloseImmediately(const std::string&) override {}
    bool IsRewardVideoAvailable(const std::string&, data::AdsType) override { return true; }
    void CloseBanner() override {}

    void Finish(platform::AdsResult result) { close_.Raise(result); }

    std::vector<std::string> shown;  // "ad_<category>" per placement, in order

private:
    core::Event<platform::AdsResult> close_;
};

// A match level scene with the HUD beside the manager, the level's time limit set by the
// test, every placement shown when asked (through the recording provider), and the
// in-process server running on memory storage; the next level is the server's BestScore.
class HudFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        services::ResetServicesForTests();
        data::Localization::ResetForTests();
        TrainManager::SetNextLevelHook([this]() -> std::optional<int32_t> {
            if (!useServerNextLevel)
                return nextLevel;
            const auto& player = services::LocalServerService::Instance().PlayerDoc();
            return player ? std::optional<int32_t>(player->BestScore()) : std::nullopt;
        });
        TrainManager::SetSceneLoaderHook(
            [this](const std::string& name) { loaderScenes.push_back(name); });
    }
    void TearDown() override {
        engine::Engine::Reset();
        services::ResetServicesForTests();
        data::Localization::ResetForTests();
        platform::PlatformHooks::ResetForTests();
        MatchFixture::TearDown();
    }

    // Loads the tables and replaces level `index`'s row with one lasting `limitTime`
    // seconds; the match will play it.
    void PrepareLevel(int index, float limitTime) {
        data::GameDataSet& tables = data::GameDataSet::Instance();
        ASSERT_TRUE(tables.TryInit()) << LogText();
        auto row = std::make_shared<data::LevelData>(*tables.GetLevelDataWithIndex(index));
        row->limitTime = limitTime;
        tables.levelDataIndexKeyDictionary.Set(index, row);
        nextLevel = index;
        for (data::AdCategory category :
             {data::AdCategory::MainMenuBanner, data::AdCategory::LevelSuccess,
              data::AdCategory::BackMainPage, data::AdCategory::TryAgain,
              data::AdCategory::SkipLevel, data::AdCategory::LevelSuccessRewardGold}) {
            auto ad = std::make_shared<data::AdvertisementItem>();
            ad->ItemID = "ad_" + engine::EnumToString(category);
            ad->Category = category;
            ad->ItemAdsType = data::AdsType::InterstitialAds;
            ad->levelLimit = 0;
            ad->gailv_android = 1.0f;
            tables.advertisementItemCategoryDictionary.Set(category, ad);
        }
    }

    // The server on memory storage, its documents made from the new-user data.
    services::LocalServerService& StartServer() {
        services::LocalServerService::SetStorageProvider(
            [storage = std::make_shared<services::MemoryDocumentStorage>()] { return storage; });
        services::LocalServerService& server = services::LocalServerService::Instance();
        server.SetClientService(&services::ClientService::Instance());
        server.Init();
        return server;
    }

    // The level scene (level `index`, `limitTime` seconds) with the HUD, the analytics
    // manager and the recording ad provider, after the first frame.
    void StartHud(int index = 1, float limitTime = 60, const LevelSceneOptions& options = {}) {
        PrepareLevel(index, limitTime);
        LoadLevel(options);
        engine::GameObject& services = engine::GameObject::Create("HudServices");
        services.AddComponent<platform::AnalyticsManager>();
        auto provider = std::make_unique<RecordingAdProvider>();
        ads = provider.get();
        platform::AdvertisementManager& facade = platform::AdvertisementManager::Instance();
        facade.AddProvider(std::move(provider));
        recordingIndex = facade.CurrentProviderIndex() + 1;
        facade.ChooseNextProvider();
        hud = &engine::GameObject::Create("HUD").AddComponent<MainMenuViewModelLevel>();
        Frame();
    }

    // Frames of 1/30 s until the countdown has started the match.
    void RunCountdown() {
        for (int i = 0; i < 200 && hud->CurGameState() == TrainManager::GameState::Ready; ++i)
            Frame();
        ASSERT_EQ(hud->CurGameState(), TrainManager::GameState::Run);
    }

    // Ends the advertisement shown with the result; the facade then moves on to its next
    // provider, so the recording one is chosen again.
    void EndAd(platform::AdsResult result) {
        ads->Finish(result);
        platform::AdvertisementManager& facade = platform::AdvertisementManager::Instance();
        while (facade.CurrentProviderIndex() != recordingIndex)
            facade.ChooseNextProvider();
    }

    // How many analytics events logged by the dummy back end hold `fragment`.
    int AnalyticsCount(const std::string& fragment) const {
        int count = 0;
        for (const engine::LogEntry& entry : log_.Entries())
            if (entry.message.starts_with("dummy SendTarnelEvent.") &&
                entry.message.find(fragment) != std::string::npos)
                ++count;
        return count;
    }
    int LogCount(const std::string& message) const {
        int count = 0;
        for (const engine::LogEntry& entry : log_.Entries())
            if (entry.message == message)
                ++count;
        return count;
    }

    MainMenuViewModelLevel* hud = nullptr;
    RecordingAdProvider* ads = nullptr;
    int recordingIndex = 0;
    std::vector<std::string> loaderScenes;
    bool useServerNextLevel = false;
};

}  // namespace match::testing
