#pragma once

#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "platform/purchase/PurchaseArgs.h"

namespace platform {

// What a store back end reports, on the main thread.
class IServiceProviderListener {
public:
    virtual ~IServiceProviderListener() = default;

    virtual void OnInitialized() = 0;
    virtual void OnPurchaseFailed(const PurchaseArgs& args, const std::string& error) = 0;
    virtual void OnPurchaseSucceeded(const PurchaseArgs& args) = 0;
    virtual void OnRestoreProductItem(const PurchaseArgs& args) = 0;
    virtual void OnStartRecord(bool success) = 0;
    virtual void OnStopRecord(bool success) = 0;
    virtual void OnGameExit(bool isExit) = 0;
    virtual void OnShowGameExit() = 0;
};

// A back end's hold on its listener: when the listener is an engine object (the
// service-provider manager), a destroyed one reads as none instead of freed memory.
class ListenerHandle {
public:
    ListenerHandle() = default;
    explicit ListenerHandle(IServiceProviderListener* listener)
        : listener(listener),
          owner(dynamic_cast<engine::Object*>(listener)),
          guarded(owner.Alive()) {}

    IServiceProviderListener* Get() const { return guarded && !owner ? nullptr : listener; }

private:
    IServiceProviderListener* listener = nullptr;
    engine::Ref<engine::Object> owner;
    bool guarded = false;
};

}  // namespace platform
