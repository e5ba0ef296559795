#include "app/images/LoadImageManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppComponents.h"
#include "app/images/ImageCacheName.h"
#include "app/images/LoadImageItem.h"
#include "app/images/LoadImageItemBinder.h"
#include "binding/BindableObject.h"
#include "binding/DataContext.h"
#include "engine/net/LocalHttpServer.h"
#include "engine/render/Texture2D.h"
#include "ui/UiTestSupport.h"

namespace {

using app::LoadImageItem;
using app::LoadImageManager;
using engine::LogType;
using engine::testing::LocalHttpServer;

TEST(ImageCacheNameTest, AddressesHashAsTheCacheNamesThem) {
    struct Case {
        const char* address;
        int32_t hash;
    };
    for (const Case& c :
         {Case{"abc", 1099313834}, Case{"", 371857150}, Case{"http://127.0.0.1/a.png", -311476758}})
        EXPECT_EQ(app::ImageUrlHash(c.address), c.hash) << c.address;
    EXPECT_EQ(LoadImageManager::CacheFileOf("http://127.0.0.1/a.png").filename(), "-311476758");
}

std::string Png(int width, int height) {
    engine::Texture2D texture(width, height);
    const auto bytes = texture.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

// A PNG whose header declares a picture of width x height (the data is a 1 x 1 image).
std::string DeclaredPng(uint32_t width, uint32_t height) {
    std::string bytes = Png(1, 1);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return bytes;
}

class LoadImageThreadTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        app::RegisterAppComponents();
        manager_ = &engine::GameObject::Create("LoadImageManager").AddComponent<LoadImageManager>();
        manager_->enableDebug = true;
    }
    LoadImageItem& Item(const char* name) {
        engine::GameObject& object = engine::GameObject::CreateUI(name);
        auto& image = object.AddComponent<engine::Image>();
        auto& item = object.AddComponent<LoadImageItem>();
        item.imageIcon = &image;
        return item;
    }
    template <class F>
    void RunUntil(F done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    void RunUntilIdle() {
        RunUntil([&] { return manager_->PendingCount() == 0 && !manager_->Busy(); });
    }
    static bool Shows(const LoadImageItem& item, int width) {
        const engine::Sprite* sprite = item.imageIcon->GetSprite();
        return sprite && sprite->texture && sprite->texture->Width() == width;
    }
    std::size_t CacheFiles() const {
        std::size_t count = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(LoadImageManager::ImageCachePath()))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }
    LoadImageManager* manager_ = nullptr;
};

TEST_F(LoadImageThreadTest, AnAddressIsDownloadedOnceThenReadFromTheCache) {
    EXPECT_TRUE(std::filesystem::is_directory(LoadImageManager::ImageCachePath()));
    LocalHttpServer server;
    server.ServePaths({{"/a.png", LocalHttpServer::Response(200, "OK", "image/png", Png(3, 2))}});
    const std::string url = server.Url("/a.png");
    LoadImageItem& first = Item("First");
    LoadImageItem& second = Item("Second");
    first.SetImageUrl(url);
    second.SetImageUrl(url);
    RunUntilIdle();
    EXPECT_EQ(server.RequestCount("/a.png"), 1);
    EXPECT_TRUE(Shows(first, 3));
    EXPECT_TRUE(Shows(second, 3));
    EXPECT_TRUE(std::filesystem::is_regular_file(LoadImageManager::CacheFileOf(url)));
    EXPECT_TRUE(log_.Contains(LogType::Info, "DownloadImage Url: " + url));
    EXPECT_TRUE(log_.Contains(LogType::Info, "LoadLocalImage Url: " + url));
    EXPECT_TRUE(log_.Contains(LogType::Info, "LoadLocalImage Success, file name: " +
                                                 std::to_string(app::ImageUrlHash(url))));
    EXPECT_EQ(first.imageIcon->GetSprite()->pivot, engine::Vector2(0, 0));

    // The same address again does nothing; a finished item loads a new one.
    first.SetImageUrl(url);
    EXPECT_EQ(manager_->PendingCount(), 0u);
}

TEST_F(LoadImageThreadTest, ABadAnswerOrAddressLeavesNoFileAndTheNextImageStillLoads) {
    LocalHttpServer silent;  // never answers
    LocalHttpServer server;
    server.ServePaths({
        {"/missing.png", LocalHttpServer::Response(404, "Not Found", "text/plain", "no")},
        {"/text.png", LocalHttpServer::Response(200, "OK", "text/html", "<html></html>")},
        {"/huge.png", LocalHttpServer::Response(200, "OK", "image/png", DeclaredPng(5000, 10))},
        {"/good.png", LocalHttpServer::Response(200, "OK", "image/png", Png(4, 4))},
    });
    manager_->timeout = 0.3f;
    for (const std::string& url :
         {server.Url("/missing.png"), server.Url("/text.png"), server.Url("/huge.png"),
          silent.Url("/slow.png"), std::string("ftp://127.0.0.1/a.png"),
          std::string("file://") + (data_.Path() / "settings.json").string()}) {
        log_.Clear();
        LoadImageItem& bad = Item("Bad");
        LoadImageItem& good = Item("Good");
        bad.SetImageUrl(url);
        good.SetImageUrl(server.Url("/good.png"));
        RunUntilIdle();
        EXPECT_FALSE(std::filesystem::exists(LoadImageManager::CacheFileOf(url))) << url;
        EXPECT_FALSE(Shows(bad, 4)) << url;
        EXPECT_TRUE(Shows(good, 4)) << url;
        EXPECT_EQ(log_.Count(LogType::Warning), 1u) << url;
        EXPECT_EQ(manager_->FinishedCount() >= 2, true) << url;
    }
    EXPECT_EQ(CacheFiles(), 1u);  // the good image only
    EXPECT_EQ(server.RequestCount("/good.png"), 1);
}

TEST_F(LoadImageThreadTest, ADamagedCacheFileIsFetchedAgain) {
    LocalHttpServer server;
    server.ServePaths({{"/a.png", LocalHttpServer::Response(200, "OK", "image/png", Png(2, 2))}});
    const std::string url = server.Url("/a.png");
    std::ofstream(LoadImageManager::CacheFileOf(url)) << "damaged";
    LoadImageItem& item = Item("Item");
    item.SetImageUrl(url);
    RunUntilIdle();
    EXPECT_EQ(server.RequestCount("/a.png"), 1);
    EXPECT_TRUE(Shows(item, 2));
    std::ifstream in(LoadImageManager::CacheFileOf(url), std::ios::binary);
    const std::string cached((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(cached.substr(1, 3), "PNG");
}

TEST_F(LoadImageThreadTest, DisablingTheCurrentItemFreesTheManager) {
    LocalHttpServer silent;
    LoadImageItem& item = Item("Item");
    item.SetImageUrl(silent.Url("/never.png"));
    Frame();
    EXPECT_TRUE(manager_->Busy());
    item.GetGameObject().SetActive(false);
    EXPECT_FALSE(manager_->Busy());
    EXPECT_EQ(manager_->PendingCount(), 0u);
}

// A source with one address.
class ImageSource : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(ImageSource, binding::BindableObject) { CORE_PROPERTY(Url); }
    BINDABLE_PROPERTY(std::string, Url);
};

TEST_F(LoadImageThreadTest, TheBinderSetsTheItemsAddressFromItsSource) {
    engine::GameObject& root = engine::GameObject::CreateUI("Root");
    auto& context = root.AddComponent<binding::DataContext>();
    LoadImageItem& item = Item("Item");
    item.GetTransform().SetParent(&root.GetTransform(), false);
    item.GetGameObject().AddComponent<app::LoadImageItemBinder>().textSourcePath = "Url";
    auto source = std::make_shared<ImageSource>();
    source->SetUrl("http://127.0.0.1:1/x.png");
    context.SetSource(core::ObjectHandle(source));
    Frame();
    EXPECT_EQ(item.ImageUrl(), "http://127.0.0.1:1/x.png");
    source->SetUrl("");
    EXPECT_EQ(item.ImageUrl(), "");

    // Without a context the binder says so; without an item it stays silent.
    log_.Clear();
    Item("Lonely").GetGameObject().AddComponent<app::LoadImageItemBinder>().textSourcePath = "Url";
    engine::GameObject::Create("Bare").AddComponent<app::LoadImageItemBinder>();
    Frame();
    EXPECT_TRUE(log_.Contains(LogType::Error, "Failed to find DataContext"));
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
}

}  // namespace

CORE_TYPE_NAME(ImageSource, "ImageSource");
