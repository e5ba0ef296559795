#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlatformFixture.h"
#include "data/config/ConfigTestSupport.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "platform/android/TovuServiceProvider.h"
#include "platform/purchase/DummyServiceProvider.h"
#include "platform/purchase/ServiceProviderManager.h"

namespace {

using engine::LogType;
using platform::PurchaseArgs;
using platform::ServiceProviderManager;
using platform::TovuServiceProvider;

class PurchaseTest : public platformtest::PlatformFixture {
protected:
    // The minimal tables with three products, loaded into the table set.
    data::GameDataSet& LoadTables() {
        auto tables = configtest::MinimalTables();
        tables["Common/ProductData"] = R"({"Products": [
            {"productID": "p.gold", "appleAppStoreID": "ios.gold", "defaultPrice": 6,
             "itemRef": {"category": "ShopItem", "itemID": "shop_gold"}},
            {"productID": "Product_RemoveAds", "appleAppStoreID": "ios.noads", "defaultPrice": 12.5,
             "itemRef": {"category": "ShopItem", "itemID": "shop_gold"}},
            {"productID": "p.skin", "defaultPrice": 30,
             "itemRef": {"category": "Avatar", "itemID": "1002"}}]})";
        for (const auto& [path, json] : tables)
            WriteAsset("Data/" + path + ".json", json);
        data::GameDataSet& set = data::GameDataSet::Instance();
        set.Init();
        return set;
    }

    ServiceProviderManager& Manager() {
        return engine::GameObject::Create("Platform").AddComponent<ServiceProviderManager>();
    }

    // Every purchase event of the manager, as "succeeded <id>", "failed <id> '<error>'" or
    // "restored <id>".
    void Record(ServiceProviderManager& manager) {
        manager.PurchaseSucceeded.Add(
            [this](const PurchaseArgs& a) { events_.push_back("succeeded " + a.productID); });
        manager.PurchaseFailed.Add([this](const PurchaseArgs& a, const std::string& error) {
            events_.push_back("failed " + a.productID + " '" + error + "'");
        });
        manager.RestoreProductItem.Add(
            [this](const PurchaseArgs& a) { events_.push_back("restored " + a.productID); });
    }

    std::vector<std::string> events_;
};

TEST_F(PurchaseTest, MissingManagersAreReportedAndGiveNothing) {
    const std::pair<bool, const char*> cases[] = {
        {ServiceProviderManager::Instance() == nullptr, "Can not find PlatformManager instance"},
        {TovuServiceProvider::Instance() == nullptr, "Can not find TovuServiceProvider instance"},
    };
    for (const auto& [missing, line] : cases) {
        EXPECT_TRUE(missing) << line;
        EXPECT_TRUE(log_.Contains(LogType::Warning, line)) << line;
    }
}

TEST_F(PurchaseTest, TheCatalogueIsBuiltFromTheProductTableInTableOrder) {
    data::GameDataSet& set = LoadTables();
    platform::ProductDataCollection products;
    EXPECT_EQ(products.AddProductTable(set), 3);
    std::vector<std::string> ids;
    for (const auto& [id, row] : products.Products())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"p.gold", "Product_RemoveAds", "p.skin"}));

    const auto removeAds = products.GetProductDataByProductID("Product_RemoveAds");
    ASSERT_NE(removeAds, nullptr);
    EXPECT_EQ(removeAds->defaultPrice.ToString(), "12.5");
    EXPECT_EQ(products.GetProductDataByIOSProductID("ios.gold"),
              products.GetProductDataByProductID("p.gold"));
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);

    EXPECT_EQ(products.GetProductDataByProductID("p.none"), nullptr);
    EXPECT_EQ(products.GetProductDataByIOSProductID("ios.none"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid product ID p.none"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid product ID ios.none"));

    // A second row with a known id is refused and the first stays.
    auto duplicate = std::make_shared<data::ProductData>(*removeAds);
    duplicate->defaultPrice = core::Decimal(99);
    EXPECT_FALSE(products.AddProductData(duplicate));
    EXPECT_TRUE(log_.Contains(LogType::Error, "Duplicate product ID Product_RemoveAds"));
    EXPECT_EQ(products.GetProductDataByProductID("Product_RemoveAds"), removeAds);
    EXPECT_EQ(products.Count(), 3);
}

TEST_F(PurchaseTest, TheAndroidProviderIsReadyFromCreationAndItsPurchaseGrantsNothing) {
    ServiceProviderManager& manager = Manager();
    auto* android = manager.GetGameObject().GetComponent<TovuServiceProvider>();
    ASSERT_NE(android, nullptr);
    EXPECT_EQ(manager.CurrentSP(), android);
    EXPECT_EQ(TovuServiceProvider::Instance(), android);
    EXPECT_TRUE(android->IsReady());
    EXPECT_EQ(&manager.GetGameObject().GetScene(), &engine::SceneManager::Get().KeptScene());

    manager.Products().AddProductTable(LoadTables());
    manager.Init();
    EXPECT_EQ(android->Listener(), &manager);
    EXPECT_EQ(android->Products(), &manager.Products());

    Record(manager);
    manager.Purchase({"p.gold", ""});
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(events_.empty());
}

TEST_F(PurchaseTest, APurchaseWhileTheProviderIsNotReadyFailsAtOnce) {
    ServiceProviderManager& manager = Manager();
    Record(manager);
    manager.GetGameObject().GetComponent<TovuServiceProvider>()->pluginInitialized = false;
    manager.Purchase({"p.gold", ""});
    EXPECT_EQ(events_, std::vector<std::string>{"failed p.gold ''"});
}

TEST_F(PurchaseTest, ListenerReportsAreRaisedAsEvents) {
    ServiceProviderManager& manager = Manager();
    Record(manager);
    manager.OnPurchaseSucceeded({"Product_RemoveAds", ""});
    manager.OnPurchaseFailed({"p.gold", ""}, "Unknown");
    manager.OnRestoreProductItem({"p.skin", ""});
    EXPECT_EQ(events_, (std::vector<std::string>{"succeeded Product_RemoveAds",
                                                 "failed p.gold 'Unknown'", "restored p.skin"}));

    int exitPrompts = 0;
    manager.OnShowGameExitComplete.Add([&] { ++exitPrompts; });
    manager.Init();
    manager.ExitGame();  // the Android provider asks for the exit prompt
    EXPECT_EQ(exitPrompts, 1);
}

TEST_F(PurchaseTest, PriceTextsComeFromTheCatalogue) {
    ServiceProviderManager& manager = Manager();
    manager.Products().AddProductTable(LoadTables());
    manager.Init();
    auto* android = manager.GetGameObject().GetComponent<TovuServiceProvider>();
    EXPECT_EQ(manager.GetLocalizedPriceString("p.gold"),
              "\xEF\xBF\xA5"
              "6");
    EXPECT_EQ(android->GetLocalizedCurrencyCode("p.gold"), "\xEF\xBF\xA5");
    EXPECT_EQ(android->GetLocalizedPrice("Product_RemoveAds").ToString(), "12.5");
    EXPECT_EQ(manager.GetLocalizedPriceString("p.none"), "");
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid product ID p.none"));

    platform::DummyServiceProvider& dummy = platform::DummyServiceProvider::Instance();
    dummy.Setup(&manager, std::make_shared<platform::ProductDataCollection>(manager.Products()));
    EXPECT_EQ(dummy.GetLocalizedPriceString("Product_RemoveAds"), "$ 12.50");
    EXPECT_EQ(dummy.GetLocalizedCurrencyCode("p.gold"), "USD");
}

TEST_F(PurchaseTest, TheDummyStoreCompletesAPurchaseOnTheNextFrame) {
    ServiceProviderManager& manager = Manager();
    Record(manager);
    platform::DummyServiceProvider& dummy = platform::DummyServiceProvider::Instance();
    EXPECT_TRUE(log_.Contains(LogType::Info, "Created DummyServiceProvider"));
    EXPECT_EQ(manager.CurrentSP(), manager.GetGameObject().GetComponent<TovuServiceProvider>());

    dummy.Purchase({"p.gold", ""});
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Listener is null"));

    dummy.Setup(&manager, nullptr);
    dummy.enableDebug = true;
    dummy.Purchase({"p.gold", ""});
    dummy.Purchase({"p.skin", ""});  // replaces the pending one
    EXPECT_TRUE(log_.Contains(
        LogType::Info, R"(DummyStore purchase product {"productID":"p.gold","expireTime":""})"));
    EXPECT_TRUE(events_.empty());
    Frame();
    EXPECT_EQ(events_, std::vector<std::string>{"succeeded p.skin"});
    Frame();
    EXPECT_EQ(events_.size(), 1u);

    // A listener destroyed before the pending call runs is not called.
    dummy.Purchase({"p.gold", ""});
    engine::Lifecycle::DestroyImmediate(manager.GetGameObject());
    Frame();
    EXPECT_EQ(events_.size(), 1u);
}

}  // namespace
