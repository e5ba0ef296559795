#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "platform/purchase/IServiceProvider.h"

namespace platform {

// A store back end that completes every purchase on the next frame, for free. For tests
// only: the service-provider manager never takes it as its back end, since it would grant
// real-money items without payment. Kept across scene loads. Main thread only.
class DummyServiceProvider : public engine::Component, public IServiceProvider {
public:
    // Writes "DummyStore purchase product {0}" for each purchase.
    bool enableDebug = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("enableDebug", &DummyServiceProvider::enableDebug));
    }

    // The cached provider, else a new object "DummyServiceProvider" carrying one.
    static DummyServiceProvider& Instance();

    bool IsReady() const override { return true; }
    bool CanPurchase() const { return true; }
    void Setup(IServiceProviderListener* listener,
               std::shared_ptr<const ProductDataCollection> products) override;
    void Initialize() {}
    // Without a listener: the warning "Listener is null". Otherwise the listener's
    // OnPurchaseSucceeded(args) runs on the next frame, replacing one still pending.
    void Purchase(const PurchaseArgs& args) override;
    void RestorePurchases() override {}
    void RateGame() override {}
    void ShowForum() override {}
    void StartRecord() override {}
    void StopRecording() override {}
    // "$ {0:F2}" of the product's default price; "" for an unknown product.
    std::string GetLocalizedPriceString(const std::string& productID) override;
    // "USD", after looking the product up.
    std::string GetLocalizedCurrencyCode(const std::string& productID) override;
    // The product's default price; 0 for an unknown product.
    core::Decimal GetLocalizedPrice(const std::string& productID) override;
    // Quits the application.
    void ExitGame() override;

    void Awake() override;
    void Update() override;

private:
    ListenerHandle listener;
    std::shared_ptr<const ProductDataCollection> productCollection;
    std::function<void()> pendingAction;
};

}  // namespace platform
