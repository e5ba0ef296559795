#include "app/images/LoadImageManager.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "app/images/ImageCacheName.h"
#include "app/images/LoadImageItem.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"

namespace app {

namespace {

bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Why the bytes cannot be shown, or "" when they are a picture of an acceptable size.
std::string RefusalOf(std::span<const uint8_t> bytes) {
    const auto size = ReadImageSize(bytes);
    if (!size)
        return "the answer is not a PNG or JPEG image";
    if (size->width > LoadImageManager::MaxImageSide ||
        size->height > LoadImageManager::MaxImageSide)
        return "the image declares " + std::to_string(size->width) + " x " +
               std::to_string(size->height) + " pixels, more than " +
               std::to_string(LoadImageManager::MaxImageSide) + " x " +
               std::to_string(LoadImageManager::MaxImageSide);
    return {};
}

}  // namespace

LoadImageManager* LoadImageManager::Instance() {
    if (instance_)
        return instance_.Get();
    if (auto* found = engine::FindObjectOfType<LoadImageManager>()) {
        instance_ = found;
        return found;
    }
    engine::Log::Info("Can not find LoadImageMamager instance");
    return nullptr;
}

std::filesystem::path LoadImageManager::ImageCachePath() {
    return engine::Paths::PersistentDataPath() / "ImageCache/";
}

std::filesystem::path LoadImageManager::CacheFileOf(const std::string& url) {
    return ImageCachePath() / std::to_string(ImageUrlHash(url));
}

void LoadImageManager::Awake() {
    pendingItems_.clear();
    finishItems_.clear();
    std::error_code ec;
    std::filesystem::create_directories(ImageCachePath(), ec);
    if (ec)
        engine::Log::Warning(
            "The image cache " + ImageCachePath().string() + " cannot be made: " + ec.message(),
            this);
    instance_ = this;
}

void LoadImageManager::OnDestroy() {
    holderSprite.Reset();
    pendingItems_.clear();
    finishItems_.clear();
    currentItem_.Reset();
    if (instance_ == this)
        instance_.Reset();
}

void LoadImageManager::Debug(const std::string& line) const {
    if (enableDebug)
        engine::Log::Info(line, this);
}

void LoadImageManager::RegisterItem(LoadImageItem* item) {
    if (!item)
        return;
    const engine::Ref<LoadImageItem> ref(item);
    if (std::find(pendingItems_.begin(), pendingItems_.end(), ref) != pendingItems_.end())
        return;
    std::erase(finishItems_, ref);
    pendingItems_.push_back(ref);
}

void LoadImageManager::UnregisterItem(LoadImageItem* item) {
    if (!item)
        return;
    const engine::Ref<LoadImageItem> ref(item);
    std::erase(pendingItems_, ref);
    std::erase(finishItems_, ref);
    if (currentItem_ == ref) {
        StopRoutine(currentLoad_);
        currentLoad_ = {};
        currentItem_.Reset();
    }
}

void LoadImageManager::LateUpdate() {
    std::erase_if(pendingItems_, [](const auto& item) { return !item; });
    std::erase_if(finishItems_, [](const auto& item) { return !item; });
    if (currentItem_ || pendingItems_.empty())
        return;
    currentItem_ = pendingItems_.front();
    StartLoad(*currentItem_);
}

void LoadImageManager::StartLoad(LoadImageItem& item) {
    const std::string url = item.ImageUrl();
    Debug("SetAsyncImage Url: " + url);
    item.ShowSprite(holderSprite.Get());
    if (url.empty()) {
        if (enableDebug)
            engine::Log::Error("LoadImageItem imageUrl is empty.", this);
        std::erase(pendingItems_, currentItem_);
        currentItem_.Reset();
        return;
    }
    // The engine would also read a file of ours for "file://": remote images come from the
    // web only.
    if (!IsWebAddress(url)) {
        engine::Log::Warning("LoadImageItem: only http and https images are loaded, not " + url,
                             this);
        FinishItem();
        return;
    }
    const engine::Ref<LoadImageItem> ref(&item);
    std::error_code ec;
    if (std::filesystem::is_regular_file(CacheFileOf(url), ec))
        currentLoad_ = StartRoutine(LoadLocal(ref, url));
    else
        currentLoad_ = StartRoutine(Download(ref, url));
}

engine::Routine LoadImageManager::Download(engine::Ref<LoadImageItem> item, std::string url) {
    Debug("DownloadImage Url: " + url);
    engine::WebRequestOptions options;
    options.maxBytes = MaxImageBytes;
    options.connectTimeout = connectTimeout;
    options.timeout = timeout;
    auto request = engine::WebRequest::Get(url, options);
    co_await request;
    std::string refusal;
    if (request->HasError())
        refusal = request->Error();
    else
        refusal = RefusalOf(request->Bytes());
    std::unique_ptr<engine::Texture2D> texture;
    if (refusal.empty()) {
        texture = engine::Texture2D::FromBytes(request->Bytes(), url);
        if (!texture)
            refusal = "the image cannot be decoded";
    }
    if (!refusal.empty()) {
        engine::Log::Warning("DownloadImage failed: " + url + ": " + refusal, this);
        FinishItem();
        co_return;
    }
    std::error_code ec;
    std::filesystem::create_directories(ImageCachePath(), ec);
    if (!engine::WriteFileAtomically(CacheFileOf(url), texture->EncodeToPNG()))
        engine::Log::Warning("The image of " + url + " cannot be cached", this);
    if (item)
        item->ShowTexture(std::move(texture));
    FinishItem();
    Debug("DownloadImage Success, file name: " + std::to_string(ImageUrlHash(url)));
}

engine::Routine LoadImageManager::LoadLocal(engine::Ref<LoadImageItem> item, std::string url) {
    Debug("LoadLocalImage Url: " + url);
    const std::filesystem::path file = CacheFileOf(url);
    auto request = engine::WebRequest::Get("file://" + file.string());
    co_await request;
    std::unique_ptr<engine::Texture2D> texture;
    if (!request->HasError() && RefusalOf(request->Bytes()).empty())
        texture = engine::Texture2D::FromBytes(request->Bytes(), url);
    if (!texture) {
        // A damaged cache file is dropped and the image fetched again.
        engine::Log::Warning("The cached image of " + url + " is damaged; it is fetched again",
                             this);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        co_await Download(item, url);
        co_return;
    }
    if (item)
        item->ShowTexture(std::move(texture));
    FinishItem();
    Debug("LoadLocalImage Success, file name: " + std::to_string(ImageUrlHash(url)));
}

void LoadImageManager::FinishItem() {
    if (!currentItem_)
        return;
    finishItems_.push_back(currentItem_);
    std::erase(pendingItems_, currentItem_);
    currentItem_.Reset();
    currentLoad_ = {};
}

}  // namespace app
