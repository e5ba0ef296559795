/*
 * Copies a property value between a source and a target through a converter, once when bound and
 * again whenever a followed side reports a change. The constructor resolves the target side; Bind
 * resolves the source side, subscribes and then makes the first copy in the direction the mode
 * asks for. Notifications pass through IsFollowedChange before they reach UpdateTarget or
 * UpdateSource. While bound_ is true both property infos are non-null, and the update methods rely
 * on that.
 */
#include "binding/Binding.h"

#include <stdexcept>

#include "binding/ArgumentNullError.h"
#include "binding/BindingUtility.h"
#include "core/Format.h"
#include "engine/system/Log.h"

namespace binding {

namespace {

ConverterRef DefaultConverterRef() {
    return ConverterRef(ValueConverterProvider::Instance().DefaultConverter());
}

// Writes the property when its owner is still there.
void Write(const core::PropertyInfo* property, const core::ObjectHandle& owner,
           const core::Value& value) {
    // A handle whose object was destroyed tests false, so a late write is dropped instead of
    // reaching a dead object.
    if (property && owner)
        property->SetValue(owner, value);
}

}  // namespace

Binding::Binding(std::string sourcePath, const core::ObjectHandle& target, std::string targetPath)
    : Binding(std::move(sourcePath), target, std::move(targetPath), BindingMode::OneWay,
              DefaultConverterRef()) {}

Binding::Binding(std::string sourcePath, const core::ObjectHandle& target, std::string targetPath,
                 BindingMode mode)
    : Binding(std::move(sourcePath), target, std::move(targetPath), mode, DefaultConverterRef()) {}

Binding::Binding(std::string sourcePath, const core::ObjectHandle& target, std::string targetPath,
                 ConverterRef converter)
    : Binding(std::move(sourcePath), target, std::move(targetPath), BindingMode::OneWay,
              std::move(converter)) {}

Binding::Binding(std::string sourcePath, const core::ObjectHandle& target, std::string targetPath,
                 BindingMode mode, ConverterRef converter)
    : sourcePath_(std::move(sourcePath)), mode_(mode), converter_(std::move(converter)) {
    Construct(target, std::move(targetPath));
}

// Each failed check returns with usable_ still false, which is what makes a later Bind do nothing.
void Binding::Construct(const core::ObjectHandle& target, std::string targetPath) {
    const engine::Object* context = LogContextOf(target);
    if (!target) {
        engine::Log::Error("target is null");
        return;
    }
    if (sourcePath_.empty()) {
        engine::Log::Error("sourcePath is null", context);
        return;
    }
    if (targetPath.empty()) {
        engine::Log::Error("targetPath is null", context);
        return;
    }
    // Only the last segment names the property: "PlayerMsg.Gold" gives "Gold". Its owner is looked
    // up in Bind, because no source is known yet.
    sourcePropertyName_ = BindingUtility::GetPropertyName(sourcePath_);
    target_ = BindingUtility::GetBindingObject(target, targetPath);
    targetPath_ = BindingUtility::GetPropertyName(targetPath);
    targetPropertyInfo_ = core::FindPropertyOf(target_, targetPath_);
    if (!targetPropertyInfo_) {
        engine::Log::Error(core::Format("Invalid target path {0}", targetPath), context);
        return;
    }
    usable_ = true;
}

Binding::~Binding() {
    // Quietly: no resets, only no callback left behind in a live source or target.
    if (bound_)
        Unsubscribe();
}

// A source can die while bound_ is still true. This then answers false, yet Unbind still has the
// target's subscription and reset to deal with, so it tests bound_ itself.
bool Binding::IsBound() const {
    return bound_ && source_.Alive();
}

PropertyChangedHandler Binding::MakeHandler(void (Binding::*handler)(core::Reflected*,
                                                                     PropertyName)) {
    // The weak pointer is empty inside a constructor, so handlers are made in Bind. Locking it in
    // the callback keeps the binding alive until the handler returns, even if the handler's work
    // releases the last other owner.
    std::weak_ptr<core::PlainObject> weak = weak_from_this();
    return PropertyChangedHandler([weak, handler](core::Reflected* sender, PropertyName name) {
        if (auto self = weak.lock())
            (static_cast<Binding*>(self.get())->*handler)(sender, name);
    });
}

void Binding::Bind(const core::ObjectHandle& source) {
    if (!source)
        throw ArgumentNullError("source is null");
    // Without a shared owner the handlers could never lock their weak pointer, and changes would
    // be lost without a word.
    if (weak_from_this().expired())
        throw std::logic_error("A binding must be owned by a shared pointer to be bound");
    // Rebinding is a full Unbind, so the reset flags also apply to the source being left.
    if (bound_)
        Unbind();
    if (!usable_)
        return;
    // The path is walked only here, so replacing an object in the middle of it takes effect at the
    // next Bind. An exception from the walk leaves the binding unbound, as bound_ is not set yet.
    core::ObjectHandle owner = BindingUtility::GetBindingObject(source, sourcePath_);
    if (!owner) {
        engine::Log::Error("bindingSource is null", LogContextOf(target_));
        return;
    }
    sourcePropertyInfo_ = core::FindPropertyOf(owner, sourcePropertyName_);
    if (!sourcePropertyInfo_) {
        engine::Log::Error(core::Format("Invalid source path {0}", sourcePath_),
                           LogContextOf(target_));
        return;
    }
    source_ = std::move(owner);
    bound_ = true;

    // Handlers are added before the first copy. In TwoWay mode, a target that announces the
    // followed property from its setter therefore already triggers a write back to the source
    // during Bind.
    if (mode_ == BindingMode::OneWay || mode_ == BindingMode::TwoWay) {
        // A source without the notification interface is still accepted: it gets the first copy,
        // and later ones only through explicit UpdateTarget calls.
        if ((sourceNotifier_ = source_.As<INotifyPropertyChanged>())) {
            sourceSelf_ = source_.As<core::Reflected>();
            sourceHandler_ = MakeHandler(&Binding::OnSourceChanged);
            sourceNotifier_->AddPropertyChanged(sourceHandler_);
        }
    }
    if (mode_ == BindingMode::TwoWay || mode_ == BindingMode::OneWayToSource) {
        if ((targetNotifier_ = target_.As<INotifyPropertyChanged>())) {
            targetSelf_ = target_.As<core::Reflected>();
            targetHandler_ = MakeHandler(&Binding::OnTargetChanged);
            targetNotifier_->AddPropertyChanged(targetHandler_);
        }
    }

    // The first copy follows the mode: OneWayToSource overwrites the source with the target's
    // value, while the other two let the source win.
    switch (mode_) {
        case BindingMode::OneWayToSource:
            UpdateSource();
            break;
        case BindingMode::OneWay:
        case BindingMode::TwoWay:
            UpdateTarget();
            break;
        default:
            engine::Log::Error(core::Format("Invalid mode {0}", engine::EnumToString(mode_)),
                               LogContextOf(target_));
    }
}

void Binding::Unsubscribe() {
    // A side that was destroyed took its subscriber list with it.
    if (sourceNotifier_ && source_)
        sourceNotifier_->RemovePropertyChanged(sourceHandler_);
    if (targetNotifier_ && target_)
        targetNotifier_->RemovePropertyChanged(targetHandler_);
    sourceNotifier_ = targetNotifier_ = nullptr;
    sourceSelf_ = targetSelf_ = nullptr;
    sourceHandler_ = nullptr;
    targetHandler_ = nullptr;
}

void Binding::Unbind() {
    if (!bound_)
        return;
    // Comes before the resets, so the empty values written below do not return through the change
    // handlers.
    Unsubscribe();
    // The local handle keeps the old source reachable for its reset, while the binding itself
    // already counts as unbound.
    const core::ObjectHandle owner = std::move(source_);
    const core::PropertyInfo* sourceProperty = sourcePropertyInfo_;
    bound_ = false;
    source_.Reset();
    sourcePropertyInfo_ = nullptr;

    // The empty value is written without conversion: the property's zero value.
    const bool resetTarget = HasFlag(flags_, ControlFlags::ResetTargetValue);
    // A flag counts only for a side the mode writes to: with both flags set (1 | 2 = 3), OneWay
    // clears just the target and OneWayToSource just the source.
    const bool resetSource = HasFlag(flags_, ControlFlags::ResetSourceValue);
    switch (mode_) {
        case BindingMode::OneWay:
            if (resetTarget)
                Write(targetPropertyInfo_, target_, core::Value());
            break;
        case BindingMode::TwoWay:
            if (resetTarget)
                Write(targetPropertyInfo_, target_, core::Value());
            if (resetSource)
                Write(sourceProperty, owner, core::Value());
            break;
        case BindingMode::OneWayToSource:
            if (resetSource)
                Write(sourceProperty, owner, core::Value());
            break;
        default:
            engine::Log::Error(core::Format("Invalid mode {0}", engine::EnumToString(mode_)),
                               LogContextOf(target_));
    }
}

void Binding::UpdateTarget() {
    if (!IsBound()) {
        engine::Log::Warning("Unbound", LogContextOf(target_));
        return;
    }
    // The value is converted to the type of the target property. If the conversion throws, the
    // target keeps its old value.
    core::Value value = sourcePropertyInfo_->GetValue(source_);
    if (IValueConverter* converter = converter_.Get())
        value = converter->Convert(value, &targetPropertyInfo_->Type());
    Write(targetPropertyInfo_, target_, value);
}

void Binding::UpdateSource() {
    if (!IsBound()) {
        engine::Log::Warning("Unbound", LogContextOf(target_));
        return;
    }
    // The target is read here, so it must be alive; UpdateTarget only writes to it and leaves this
    // test to Write.
    if (!target_)
        return;
    core::Value value = targetPropertyInfo_->GetValue(target_);
    if (IValueConverter* converter = converter_.Get())
        value = converter->ConvertBack(value, &sourcePropertyInfo_->Type());
    Write(sourcePropertyInfo_, source_, value);
}

bool Binding::IsFollowedChange(core::Reflected* sender, const core::Reflected* expected,
                               PropertyName propertyName, std::string_view followed) const {
    if (!bound_)
        return false;  // unbound during the dispatch that is calling us
    if (sender != expected) {
        engine::Log::Warning(
            core::Format("Invalid sender {0}:{1}", DescribeObject(sender), HashCodeOf(sender)),
            LogContextOf(target_));
        return false;
    }
    // A notification without a name stands for any property. A binding to "PlayerMsg.Gold" reacts
    // to "Gold" and to no name, but not to "Level".
    return propertyName.IsNone() || propertyName.Is(followed);
}

void Binding::OnSourceChanged(core::Reflected* sender, PropertyName propertyName) {
    if (IsFollowedChange(sender, sourceSelf_, propertyName, sourcePropertyName_))
        UpdateTarget();
}

void Binding::OnTargetChanged(core::Reflected* sender, PropertyName propertyName) {
    if (IsFollowedChange(sender, targetSelf_, propertyName, targetPath_))
        UpdateSource();
}

std::string Binding::ToString() const {
    // The cast yields the address of the whole object, so the hash does not depend on which base
    // the call came through.
    return core::Format("Binding ({0:X8})", HashCodeOfAddress(dynamic_cast<const void*>(this)));
}

}  // namespace binding
