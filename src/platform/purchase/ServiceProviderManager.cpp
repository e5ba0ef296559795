#include "platform/purchase/ServiceProviderManager.h"

#include "engine/object/GameObject.h"
#include "engine/system/Log.h"
#include "platform/SceneInstance.h"
#include "platform/android/TovuServiceProvider.h"

namespace platform {

namespace {

engine::Ref<ServiceProviderManager>& CachedInstance() {
    static engine::Ref<ServiceProviderManager> instance;
    return instance;
}

}  // namespace

ServiceProviderManager::ServiceProviderManager()
    : products(std::make_shared<ProductDataCollection>()) {}

ServiceProviderManager::~ServiceProviderManager() = default;

ServiceProviderManager* ServiceProviderManager::Instance() {
    return FindRecordedInstance(CachedInstance(), "Can not find PlatformManager instance");
}

void ServiceProviderManager::Awake() {
    CachedInstance() = this;
    // The Android provider lives on this object (one placed there by the scene is taken as
    // it is); it wakes at once and keeps the object across scene loads.
    TovuServiceProvider* provider = GetGameObject().GetComponent<TovuServiceProvider>();
    if (!provider)
        provider = &GetGameObject().AddComponent<TovuServiceProvider>();
    currentSPObject = provider;
    currentSP = provider;
}

void ServiceProviderManager::OnDisable() {
    if (CachedInstance() == this)
        CachedInstance().Reset();
}

IServiceProvider* ServiceProviderManager::CurrentSP() const {
    return currentSPObject ? currentSP : nullptr;
}

IServiceProvider* ServiceProviderManager::CreateServiceProvider() {
    return TovuServiceProvider::Instance();
}

void ServiceProviderManager::Init() {
    if (IServiceProvider* sp = CurrentSP())
        sp->Setup(this, products);
}

void ServiceProviderManager::Purchase(const PurchaseArgs& product) {
    IServiceProvider* sp = CurrentSP();
    if (sp && sp->IsReady())
        sp->Purchase(product);
    else
        PurchaseFailed.Raise(product, "");
}

void ServiceProviderManager::RestorePurchases() {
    if (IServiceProvider* sp = CurrentSP())
        sp->RestorePurchases();
}

void ServiceProviderManager::RateGame() {
    if (IServiceProvider* sp = CurrentSP())
        sp->RateGame();
}

void ServiceProviderManager::ShowForum() {
    if (IServiceProvider* sp = CurrentSP())
        sp->ShowForum();
}

void ServiceProviderManager::StartRecord() {
    if (IServiceProvider* sp = CurrentSP())
        sp->StartRecord();
}

void ServiceProviderManager::StopRecording() {
    if (IServiceProvider* sp = CurrentSP())
        sp->StopRecording();
}

void ServiceProviderManager::ExitGame() {
    if (IServiceProvider* sp = CurrentSP())
        sp->ExitGame();
}

std::string ServiceProviderManager::GetLocalizedPriceString(const std::string& productID) {
    IServiceProvider* sp = CurrentSP();
    return sp ? sp->GetLocalizedPriceString(productID) : "";
}

void ServiceProviderManager::OnInitialized() {
    StoreInitCompleted.Raise();
}

void ServiceProviderManager::OnPurchaseFailed(const PurchaseArgs& args, const std::string& error) {
    PurchaseFailed.Raise(args, error);
}

void ServiceProviderManager::OnPurchaseSucceeded(const PurchaseArgs& args) {
    PurchaseSucceeded.Raise(args);
}

void ServiceProviderManager::OnRestoreProductItem(const PurchaseArgs& args) {
    RestoreProductItem.Raise(args);
}

void ServiceProviderManager::OnStartRecord(bool success) {
    StartRecordComplete.Raise(success);
}

void ServiceProviderManager::OnStopRecord(bool success) {
    StopRecordComplete.Raise(success);
}

void ServiceProviderManager::OnGameExit(bool isExit) {
    OnGameExitComplete.Raise(isExit);
}

void ServiceProviderManager::OnShowGameExit() {
    OnShowGameExitComplete.Raise();
}

}  // namespace platform
