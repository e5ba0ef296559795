#include "platform/analytics/AnalyticsManager.h"

#include <utility>
#include <vector>

#include "core/Format.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"
#include "platform/SceneInstance.h"
#include "platform/analytics/DummyAnalytisProvider.h"

namespace platform {

namespace {

engine::Ref<AnalyticsManager>& CachedInstance() {
    static engine::Ref<AnalyticsManager> instance;
    return instance;
}

}  // namespace

AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

AnalyticsManager* AnalyticsManager::Instance() {
    return FindRecordedInstance(CachedInstance(), "Can not find AnalyticsManager instance");
}

void AnalyticsManager::TrySendEvent(const AnalyticsEvent& e) {
    if (AnalyticsManager* manager = Instance())
        manager->SendEvent(e);
}

void AnalyticsManager::Awake() {
    CachedInstance() = this;
    CreateProvider();
    engine::SceneManager::Get().DontDestroyOnLoad(GetGameObject());
}

void AnalyticsManager::OnDisable() {
    if (CachedInstance() == this)
        CachedInstance().Reset();
}

bool AnalyticsManager::CheckEventType(const AnalyticsEvent& e) {
    return e.HasValue() && e.GetKind() != AnalyticsEvent::Kind::Primitive;
}

bool AnalyticsManager::Checked(const AnalyticsEvent& e) const {
    if (!e.HasValue()) {
        engine::Log::Warning("event is null");
        return false;
    }
    if (!CheckEventType(e)) {
        engine::Log::Error(core::Format("Invalid event type {0}", e.TypeName()));
        return false;
    }
    return currentProvider != nullptr;
}

void AnalyticsManager::SendEvent(const AnalyticsEvent& e) {
    if (Checked(e))
        currentProvider->SendEvent(e);
}

void AnalyticsManager::SendStandardEvent(const AnalyticsEvent& e) {
    if (Checked(e))
        currentProvider->SendStandardEvent(e);
}

void AnalyticsManager::PostEvent(const AnalyticsEvent& e) {
    if (!e.HasValue()) {
        engine::Log::Warning("event is null");
        return;
    }
    eventDictionary.Set(e.Type(), e);
}

void AnalyticsManager::SendAll() {
    // Taken out first: a back end that posts while being sent to starts the next pass.
    std::vector<AnalyticsEvent> changed;
    for (const auto& [type, e] : eventDictionary) {
        const std::string* cached = cachedDictionary.Find(type);
        if (!cached || *cached != e.Json())
            changed.push_back(e);
        cachedDictionary.Set(type, e.Json());
    }
    eventDictionary.Clear();
    for (const AnalyticsEvent& e : changed)
        SendEvent(e);
}

void AnalyticsManager::CreateProvider() {
    currentProvider = std::make_unique<DummyAnalytisProvider>();
    currentProvider->SetEnableDebug(enableDebug);
}

}  // namespace platform
