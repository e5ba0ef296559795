#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "platform/purchase/IServiceProvider.h"

namespace platform {

// The Android channel back end that ServiceProviderManager uses. Every call towards the
// Android side is empty in this build: it is ready from its creation, Setup keeps the
// listener and the catalogue, and Purchase does nothing (so a purchase asked for through the
// manager never completes; store purchases arrive from the store buttons instead). Prices
// are the catalogue's default prices in yuan. Kept across scene loads. Main thread only.
class TovuServiceProvider : public engine::Component, public IServiceProvider {
public:
    static constexpr std::string_view CurrencySign = "\xEF\xBF\xA5";  // the full-width yuan sign

    // Writes "Created {0}" on creation.
    bool enableDebug = true;
    // The IsReady answer; Setup sets it again.
    bool pluginInitialized = true;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("enableDebug", &TovuServiceProvider::enableDebug),
            engine::Field("pluginInitialized", &TovuServiceProvider::pluginInitialized));
    }

    // The cached provider, else the first one in the loaded scenes; nullptr after
    // "Can not find TovuServiceProvider instance" when there is none.
    static TovuServiceProvider* Instance();

    bool IsReady() const override { return pluginInitialized; }
    void Setup(IServiceProviderListener* listener,
               std::shared_ptr<const ProductDataCollection> products) override;
    void Purchase(const PurchaseArgs&) override {}
    void RestorePurchases() override {}
    void RateGame() override {}
    void ShowForum() override {}
    void StartRecord() override {}
    void StopRecording() override {}
    // The sign followed by the product's default price ("￥6"); "" for an unknown product.
    std::string GetLocalizedPriceString(const std::string& productID) override;
    std::string GetLocalizedCurrencyCode(const std::string& productID) override;
    // The product's default price; 0 for an unknown product.
    core::Decimal GetLocalizedPrice(const std::string& productID) override;
    // Asks the listener to show the exit prompt.
    void ExitGame() override;

    IServiceProviderListener* Listener() const { return listener.Get(); }
    const ProductDataCollection* Products() const { return products.get(); }

    void Awake() override;
    void OnDisable() override;

private:
    std::shared_ptr<const ProductDataCollection> products;
    ListenerHandle listener;
};

}  // namespace platform
