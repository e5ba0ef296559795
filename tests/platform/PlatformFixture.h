#pragma once

#include <memory>
#include <string>

#include "data/config/ConfigTestSupport.h"
#include "data/config/GameDataSet.h"
#include "platform/PlatformComponents.h"
#include "platform/PlatformHooks.h"

namespace platformtest {

// The table-set fixture of the data tests, with the platform components registered and
// the hooks reset per test.
class PlatformFixture : public configtest::ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        platform::RegisterPlatformComponents();
        platform::PlatformHooks::ResetForTests();
    }
    void TearDown() override {
        platform::PlatformHooks::ResetForTests();
        ConfigFixture::TearDown();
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
