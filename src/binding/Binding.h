#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "binding/IBinding.h"
#include "binding/INotifyPropertyChanged.h"
#include "binding/converters/ValueConverterProvider.h"
#include "core/TypeName.h"
#include "core/reflection/ClassInfo.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Reflected.h"
#include "engine/fields/Enum.h"

namespace binding {

// Ties one property of a source object, reached by a dotted path from the data context's
// source ("PlayerMsg.Gold"), to one property of a target (a binder or a widget; the target
// path may have a leading segment too). It copies the value when it is bound and again on
// every matching change notification of the side it follows, through its converter.
//
// Set-up errors (no target, an empty path, a property that does not exist, a null owner)
// are logged and leave the binding inert: binding it does nothing. Path errors of the
// walk ("Failed to find property {0} in {1}", "Invalid path ...") reach the caller, and so
// does a conversion that fails.
//
// Lifetimes: the target and the source are held by handle (weak for components), and the
// binding subscribes with callbacks that hold it weakly and are removed on Unbind, so no
// callback reaches a freed binding and the binding never touches a destroyed object.
// Keep bindings in shared pointers (std::make_shared); binding one that is not throws.
class Binding : public core::PlainObject, public IBinding {
public:
    enum class BindingMode : int32_t { OneWay = 0, TwoWay = 1, OneWayToSource = 2 };
    // Which side is cleared (written with an empty value) when the binding is unbound.
    enum class ControlFlags : int32_t { None = 0, ResetSourceValue = 1, ResetTargetValue = 2 };

    // One way, through the default converter.
    Binding(std::string sourcePath, const core::ObjectHandle& target, std::string targetPath);
    // Through the default converter.
    Binding(std::string sourcePath, const core::ObjectHandle& target, std::string targetPath,
            BindingMode mode);
    // One way, through the given converter.
    Binding(std::string sourcePath, const core::ObjectHandle& target, std::string targetPath,
            ConverterRef converter);
    // A null converter passes values unchanged.
    Binding(std::string sourcePath, const core::ObjectHandle& target, std::string targetPath,
            BindingMode mode, ConverterRef converter);
    ~Binding() override;

    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    // Bound while the owner of the source path's last segment is held and alive.
    bool IsBound() const override;
    // Unbinds first when bound; a null source throws ArgumentNullError "source is null".
    void Bind(const core::ObjectHandle& source) override;
    void Unbind() override;

    // Source to target, and target to source (binders call this from widget events).
    void UpdateTarget();
    void UpdateSource();

    ControlFlags Flags() const { return flags_; }
    void SetFlags(ControlFlags flags) { flags_ = flags; }

    BindingMode Mode() const { return mode_; }
    const std::string& SourcePath() const { return sourcePath_; }
    const std::string& SourcePropertyName() const { return sourcePropertyName_; }
    // The owner of the target path's last segment, and that segment.
    const core::ObjectHandle& Target() const { return target_; }
    const std::string& TargetPath() const { return targetPath_; }
    // The owner of the source path's last segment while bound.
    const core::ObjectHandle& Source() const { return source_; }
    const ConverterRef& Converter() const { return converter_; }

    // "Binding (XXXXXXXX)" with the binding's hash code.
    std::string ToString() const override;

private:
    void Construct(const core::ObjectHandle& target, std::string targetPath);
    // Whether a notification is one this binding follows: bound, from the expected sender
    // (any other is warned about), naming the followed property or none.
    bool IsFollowedChange(core::Reflected* sender, const core::Reflected* expected,
                          PropertyName propertyName, std::string_view followed) const;
    void OnSourceChanged(core::Reflected* sender, PropertyName propertyName);
    void OnTargetChanged(core::Reflected* sender, PropertyName propertyName);
    PropertyChangedHandler MakeHandler(void (Binding::*handler)(core::Reflected*, PropertyName));
    void Unsubscribe();

    core::ObjectHandle source_;
    std::string sourcePath_;
    core::ObjectHandle target_;
    std::string targetPath_;
    std::string sourcePropertyName_;
    BindingMode mode_ = BindingMode::OneWay;
    ControlFlags flags_ = ControlFlags::None;
    ConverterRef converter_;
    const core::PropertyInfo* sourcePropertyInfo_ = nullptr;
    const core::PropertyInfo* targetPropertyInfo_ = nullptr;

    bool usable_ = false;  // the set-up succeeded
    bool bound_ = false;
    // The two sides as their notification interface and their identity, while subscribed.
    INotifyPropertyChanged* sourceNotifier_ = nullptr;
    INotifyPropertyChanged* targetNotifier_ = nullptr;
    core::Reflected* sourceSelf_ = nullptr;
    core::Reflected* targetSelf_ = nullptr;
    PropertyChangedHandler sourceHandler_;
    PropertyChangedHandler targetHandler_;
};

ENGINE_ENUM(Binding::BindingMode, OneWay, TwoWay, OneWayToSource)
ENGINE_FLAGS(Binding::ControlFlags, None, ResetSourceValue, ResetTargetValue)

constexpr Binding::ControlFlags operator|(Binding::ControlFlags a, Binding::ControlFlags b) {
    return static_cast<Binding::ControlFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(Binding::ControlFlags flags, Binding::ControlFlags flag) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace binding

CORE_TYPE_NAME(binding::Binding, "Vorrel.DataBinding.Binding");
