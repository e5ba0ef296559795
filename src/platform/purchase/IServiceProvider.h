#pragma once

#include <memory>
#include <string>

#include "core/Decimal.h"
#include "platform/purchase/IServiceProviderListener.h"
#include "platform/purchase/ProductDataCollection.h"
#include "platform/purchase/PurchaseArgs.h"

namespace platform {

// A platform store and channel back end behind ServiceProviderManager. A back end that
// completes purchases ends each one with exactly one of the listener's
// OnPurchaseSucceeded or OnPurchaseFailed.
class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;

    virtual bool IsReady() const = 0;
    // Keeps the listener and the catalogue (shared: rows added later are seen).
    virtual void Setup(IServiceProviderListener* listener,
                       std::shared_ptr<const ProductDataCollection> products) = 0;
    virtual void Purchase(const PurchaseArgs& args) = 0;
    virtual void RestorePurchases() = 0;
    virtual void RateGame() = 0;
    virtual void ShowForum() = 0;
    virtual void StartRecord() = 0;
    virtual void StopRecording() = 0;
    virtual std::string GetLocalizedPriceString(const std::string& productID) = 0;
    virtual std::string GetLocalizedCurrencyCode(const std::string& productID) = 0;
    virtual core::Decimal GetLocalizedPrice(const std::string& productID) = 0;
    virtual void ExitGame() = 0;
};

}  // namespace platform
