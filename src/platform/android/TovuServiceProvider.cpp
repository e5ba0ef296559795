#include "platform/android/TovuServiceProvider.h"
#include "platform/SceneInstance.h"

#include <utility>

#include "core/Format.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"

namespace platform {

namespace {

engine::Ref<TovuServiceProvider>& CachedInstance() {
    static engine::Ref<TovuServiceProvider> instance;
    return instance;
}

}  // namespace

TovuServiceProvider* TovuServiceProvider::Instance() {
    return FindRecordedInstance(CachedInstance(), "Can not find TovuServiceProvider instance");
}

void TovuServiceProvider::Awake() {
    CachedInstance() = this;
    if (enableDebug)
        engine::Log::Info(core::Format("Created {0}", TypeName()));
    engine::SceneManager::Get().DontDestroyOnLoad(GetGameObject());
}

void TovuServiceProvider::OnDisable() {
    if (CachedInstance() == this)
        CachedInstance().Reset();
}

void TovuServiceProvider::Setup(IServiceProviderListener* newListener,
                                std::shared_ptr<const ProductDataCollection> newProducts) {
    listener = ListenerHandle(newListener);
    products = std::move(newProducts);
    pluginInitialized = true;
}

std::string TovuServiceProvider::GetLocalizedPriceString(const std::string& productID) {
    const auto product = FindProduct(products.get(), productID);
    if (!product)
        return "";
    return core::Format("{0}{1}", CurrencySign, product->defaultPrice.ToString());
}

std::string TovuServiceProvider::GetLocalizedCurrencyCode(const std::string&) {
    return std::string(CurrencySign);
}

core::Decimal TovuServiceProvider::GetLocalizedPrice(const std::string& productID) {
    return DefaultPriceOf(products.get(), productID);
}

void TovuServiceProvider::ExitGame() {
    if (IServiceProviderListener* current = listener.Get())
        current->OnShowGameExit();
}

}  // namespace platform
