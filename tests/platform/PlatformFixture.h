#pragma once

#include <memory>
#include <string>

#include "core/TarnelLogger.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "engine/EngineFixture.h"
#include "platform/PlatformComponents.h"
#include "platform/PlatformHooks.h"

namespace platformtest {

// A fresh engine, table set and hooks per test, the platform components registered, and
// the table set's lookup warnings let through.
class PlatformFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::RegisterPlatformComponents();
        platform::PlatformHooks::ResetForTests();
        data::DataManager::ResetForTests();
        data::GameDataSet::ResetForTests();
        core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    }
    void TearDown() override {
        core::TarnelLogger::ResetForTests();
        data::GameDataSet::ResetForTests();
        data::DataManager::ResetForTests();
        platform::PlatformHooks::ResetForTests();
        EngineFixture::TearDown();
    }

    // A placement row in the table set's index, as the advertisement table would give it.
    void AddAdRow(data::AdCategory category, data::AdsType type, int levelLimit = 0,
                  float share = 1.0f) {
        auto row = std::make_shared<data::AdvertisementItem>();
        row->ItemID = "ad_" + engine::EnumToString(category);
        row->Category = category;
        row->ItemAdsType = type;
        row->levelLimit = levelLimit;
        row->gailv_android = share;
        data::GameDataSet::Instance().advertisementItemCategoryDictionary.Set(category, row);
    }
};

}  // namespace platformtest
