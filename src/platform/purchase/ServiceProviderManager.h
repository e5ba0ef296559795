#pragma once

#include <memory>
#include <string>

#include "core/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "platform/purchase/IServiceProvider.h"
#include "platform/purchase/IServiceProviderListener.h"
#include "platform/purchase/ProductDataCollection.h"
#include "platform/purchase/PurchaseArgs.h"

namespace platform {

// The game's way to the platform's store and channel services: the store catalogue, the
// current back end (the Android provider, added to this object on creation) and the back
// end's reports raised again as events. The server fills the catalogue at start-up, calls
// Init and subscribes to PurchaseSucceeded, PurchaseFailed and RestoreProductItem.
// A scene component; its object is kept across scene loads. Main thread only.
class ServiceProviderManager : public engine::Component, public IServiceProviderListener {
public:
    ServiceProviderManager();
    ~ServiceProviderManager() override;

    // The cached manager, else the first one in the loaded scenes (then cached); nullptr
    // after "Can not find PlatformManager instance" when there is none.
    static ServiceProviderManager* Instance();

    // The current back end; nullptr before creation or once it is gone.
    IServiceProvider* CurrentSP() const;
    ProductDataCollection& Products() { return *products; }
    const ProductDataCollection& Products() const { return *products; }
    // The Android provider (TovuServiceProvider::Instance()).
    static IServiceProvider* CreateServiceProvider();

    // Hands the catalogue and this listener to the back end's Setup.
    void Init();
    // A ready back end gets the request, whose outcome later arrives as PurchaseSucceeded or
    // PurchaseFailed; otherwise PurchaseFailed is raised at once with the args and "".
    void Purchase(const PurchaseArgs& product);
    void RestorePurchases();
    void RateGame();
    void ShowForum();
    void StartRecord();
    void StopRecording();
    void ExitGame();
    // The back end's price label; "" without a back end.
    std::string GetLocalizedPriceString(const std::string& productID);

    // Listener operations: each raises its event (OnPurchaseSucceeded also announces a
    // purchase completed elsewhere, e.g. by a store button).
    void OnInitialized() override;
    void OnPurchaseFailed(const PurchaseArgs& args, const std::string& error) override;
    void OnPurchaseSucceeded(const PurchaseArgs& args) override;
    void OnRestoreProductItem(const PurchaseArgs& args) override;
    void OnStartRecord(bool success) override;
    void OnStopRecord(bool success) override;
    void OnGameExit(bool isExit) override;
    void OnShowGameExit() override;

    core::Event<const PurchaseArgs&> PurchaseSucceeded;
    core::Event<const PurchaseArgs&, const std::string&> PurchaseFailed;
    core::Event<const PurchaseArgs&> RestoreProductItem;
    core::Event<> StoreInitCompleted;
    core::Event<bool> StartRecordComplete;
    core::Event<bool> StopRecordComplete;
    core::Event<bool> OnGameExitComplete;
    core::Event<> OnShowGameExitComplete;

    void Awake() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Component> currentSPObject;
    IServiceProvider* currentSP = nullptr;
    std::shared_ptr<ProductDataCollection> products;
};

}  // namespace platform
