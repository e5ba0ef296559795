#include "platform/purchase/DummyServiceProvider.h"

#include <utility>

#include "core/Format.h"
#include "core/JsonExtension.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"

namespace platform {

namespace {

engine::Ref<DummyServiceProvider>& CachedInstance() {
    static engine::Ref<DummyServiceProvider> instance;
    return instance;
}

}  // namespace

DummyServiceProvider& DummyServiceProvider::Instance() {
    engine::Ref<DummyServiceProvider>& instance = CachedInstance();
    if (!instance)
        instance = &engine::GameObject::Create("DummyServiceProvider")
                        .AddComponent<DummyServiceProvider>();
    return *instance;
}

void DummyServiceProvider::Awake() {
    if (!CachedInstance())
        CachedInstance() = this;
    engine::Log::Info("Created DummyServiceProvider");
    engine::SceneManager::Get().DontDestroyOnLoad(GetGameObject());
}

void DummyServiceProvider::Update() {
    if (auto action = std::exchange(pendingAction, nullptr))
        action();
}

void DummyServiceProvider::Setup(IServiceProviderListener* newListener,
                                 std::shared_ptr<const ProductDataCollection> products) {
    listener = ListenerHandle(newListener);
    productCollection = std::move(products);
}

void DummyServiceProvider::Purchase(const PurchaseArgs& args) {
    if (!listener.Get()) {
        engine::Log::Warning("Listener is null");
        return;
    }
    if (enableDebug)
        engine::Log::Info(
            core::Format("DummyStore purchase product {0}", core::JsonExtension::ToJson(args)));
    pendingAction = [this, args] {
        if (IServiceProviderListener* current = listener.Get())
            current->OnPurchaseSucceeded(args);
    };
}

std::string DummyServiceProvider::GetLocalizedPriceString(const std::string& productID) {
    const auto product = FindProduct(productCollection.get(), productID);
    return product ? core::Format("$ {0:F2}", product->defaultPrice) : "";
}

std::string DummyServiceProvider::GetLocalizedCurrencyCode(const std::string& productID) {
    FindProduct(productCollection.get(), productID);
    return "USD";
}

core::Decimal DummyServiceProvider::GetLocalizedPrice(const std::string& productID) {
    return DefaultPriceOf(productCollection.get(), productID);
}

void DummyServiceProvider::ExitGame() {
    engine::Application::Quit();
}

}  // namespace platform
