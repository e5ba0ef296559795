#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "binding/BindableVantik.h"
#include "binding/commands/AnimatorTrigger.h"
#include "core/TimeService.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/object/Ref.h"

namespace ui {

// The single toast box "ToastViewModelPanel": queued through the message-box registry,
// shows one text with a pop animation and closes itself `duration` seconds of real time
// after it opened; a new text while it shows replaces the text and restarts the time.
// Published as the binding source "ToastViewModelPanel".
class ToastViewModel : public binding::BindableVantik {
public:
    using TriggerPointer = std::shared_ptr<binding::AnimatorTrigger>;

public:
    DECLARE_PROPERTIES(ToastViewModel, binding::BindableVantik) {
        CORE_PROPERTY(Description);
        CORE_PROPERTY(InGame);
        CORE_READONLY_PROPERTY(GeneralPopEvent);
    }
    BINDABLE_PROPERTY(std::string, Description);
    BINDABLE_PROPERTY(bool, InGame);

public:
    static constexpr std::string_view BindingName = "ToastViewModelPanel";

    float duration = 2;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("duration", &ToastViewModel::duration));
    }

    // The recorded box while it lives, else the first one in the scene, inactive ones
    // included (the box waits on a hidden panel; then recorded); logs "Can not find
    // ToastViewModel instance" and gives nullptr without one.
    static ToastViewModel* Instance();

    const TriggerPointer& GeneralPopEvent() const { return generalPopEvent_; }

    // Shows the text, queueing the box when it is neither queued nor open.
    void ShowText(const std::string& text, bool inGame);

    bool IsBoxOpen() const { return boxOpen_; }
    bool CloseScheduled() const { return closeTask_.Running(); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Follows the registry's open and close of the box (once).
    void WatchBox();
    void OnBoxOpened();
    void OnBoxClosed();
    void ScheduleClose();
    void StopClose();

    static inline engine::Ref<ToastViewModel> instance_;

    TriggerPointer generalPopEvent_ = std::make_shared<binding::AnimatorTrigger>();
    core::ScheduledTask closeTask_;
    bool boxOpen_ = false;
    bool watching_ = false;
    bool published_ = false;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ToastViewModel, "ToastViewModel");
