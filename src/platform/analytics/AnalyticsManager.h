#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>

#include "core/Dictionary.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/IAnalyticsProvider.h"

namespace platform {

enum class AnalyticsProviderType : int32_t { Tarnel = 0, Marrow = 1 };
ENGINE_ENUM(AnalyticsProviderType, Tarnel, Marrow)

// Where gameplay and menu code report what the player does. Checks each event's kind and
// hands it to the current back end (this build: DummyAnalytisProvider). A scene component
// kept across scene loads; the scene places it. Main thread only.
class AnalyticsManager : public engine::Component {
public:
    // Handed to the back end as its EnableDebug when it is installed.
    bool enableDebug = true;
    // Not read: this build always installs the dummy back end.
    AnalyticsProviderType providerType = AnalyticsProviderType::Marrow;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("enableDebug", &AnalyticsManager::enableDebug),
                               engine::Field("providerType", &AnalyticsManager::providerType));
    }

    AnalyticsManager();
    ~AnalyticsManager() override;

    // The cached manager, else the first one in the loaded scenes (then cached); nullptr
    // after "Can not find AnalyticsManager instance" when there is none.
    static AnalyticsManager* Instance();
    // Instance()->SendEvent(e) when there is a manager; only the line above when not.
    static void TrySendEvent(const AnalyticsEvent& e);

    // No event: the warning "event is null". A primitive value: the error
    // "Invalid event type {0}" with its type. Otherwise the back end's SendEvent.
    void SendEvent(const AnalyticsEvent& e);
    // The same checks, then the back end's SendStandardEvent.
    void SendStandardEvent(const AnalyticsEvent& e);
    // Remembers the event as the latest of its type, for SendAll.
    void PostEvent(const AnalyticsEvent& e);
    // Sends each remembered event whose JSON differs from the last one sent for its type,
    // then forgets the remembered events.
    void SendAll();
    // False for primitive values (numbers, booleans, characters) and for no value.
    static bool CheckEventType(const AnalyticsEvent& e);
    // Installs a new DummyAnalytisProvider with EnableDebug from enableDebug.
    void CreateProvider();
    IAnalyticsProvider* CurrentProvider() const { return currentProvider.get(); }

    void Awake() override;
    void OnDisable() override;

private:
    bool Checked(const AnalyticsEvent& e) const;

    std::unique_ptr<IAnalyticsProvider> currentProvider;
    core::Dictionary<std::type_index, AnalyticsEvent> eventDictionary;
    core::Dictionary<std::type_index, std::string> cachedDictionary;
};

}  // namespace platform
