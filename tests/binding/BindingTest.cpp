/*
 * Exercises Binding end to end: values travel between a source, here a PlayerModel, a Wallet or a
 * scene component, and a target, here a Widget or a Label. The fixture builds a fresh widget and
 * model for each test, and a test then constructs a binding, calls Bind, changes one side and
 * looks at the other. Results are read from the property values, from the subscriber counts of
 * both sides and from the captured engine log. Errors split into two kinds that the tests keep
 * apart: some are logged and leave the binding unbound, others are thrown to the caller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "BindingTestTypes.h"
#include "binding/ArgumentNullError.h"
#include "binding/Binding.h"
#include "binding/BindingUtility.h"
#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"

using namespace binding;
using bindingtest::PlayerModel;
using bindingtest::Wallet;
using bindingtest::Widget;
using Mode = Binding::BindingMode;
using Flags = Binding::ControlFlags;

namespace {

class BindingTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs for each test, though the declaration itself happens once per process. Label must
        // be declared before a binding names its properties.
        bindingtest::DeclareTestClasses();
        widget_ = &engine::GameObject::Create("Widget").AddComponent<Widget>();
        model_ = std::make_shared<PlayerModel>();
    }

    // Goes through a shared_ptr because Bind throws for a binding that is not owned by one.
    template <class... Args>
    std::shared_ptr<Binding> Make(Args&&... args) {
        return std::make_shared<Binding>(std::forward<Args>(args)...);
    }

    // Not owned: the component belongs to its GameObject, so a test that destroys that object must
    // not use this pointer afterwards.
    Widget* widget_ = nullptr;
    std::shared_ptr<PlayerModel> model_;
};

TEST_F(BindingTest, OneWayCopiesOnBindAndOnEachMatchingChange) {
    model_->SetGold(3);
    auto binding = Make("Gold", widget_, "Number");
    EXPECT_FALSE(binding->IsBound());
    binding->Bind(model_);
    EXPECT_TRUE(binding->IsBound());
    EXPECT_EQ(widget_->Number(), 3);
    model_->SetGold(5);
    EXPECT_EQ(widget_->Number(), 5);
    widget_->SetNumber(9);  // one way: the source keeps its value
    EXPECT_EQ(model_->Gold(), 5);

    // Another property's name refreshes nothing; no name refreshes everything.
    model_->SetGoldQuietly(7);
    // The quiet change put 7 in the model while the widget still shows 9. A 9 after this
    // notification proves that the name was compared, since any refresh would have brought the 7
    // across.
    model_->NotifyPropertyChanged("Name");
    EXPECT_EQ(widget_->Number(), 9);
    model_->NotifyPropertyChanged(" Gold");  // names are exact
    EXPECT_EQ(widget_->Number(), 9);
    model_->NotifyAllPropertiesChanged();
    EXPECT_EQ(widget_->Number(), 7);

    binding->Unbind();
    // Unbind gives back the subscription, which is why the SetGold(1) below cannot reach the
    // widget.
    EXPECT_EQ(model_->SubscriberCount(), 0u);
    model_->SetGold(1);
    EXPECT_EQ(widget_->Number(), 7);  // no reset flag: the target keeps its last value
}

TEST_F(BindingTest, TwoWayToggleSettlesWithoutLooping) {
    model_->SetIsOn(true);
    auto binding = Make("IsOn", widget_, "IsOn", Mode::TwoWay);
    binding->Bind(model_);
    EXPECT_TRUE(widget_->IsOn());  // starts from the source

    // Counts how often the model notifies for one edit of the widget. The edit writes the model,
    // whose notification comes back to the binding; if that echo wrote the model again, the count
    // would pass 1. The handler is added after Bind so that the first copy is not counted.
    int sourceChanges = 0;
    model_->AddPropertyChanged(
        PropertyChangedHandler([&](core::Reflected*, PropertyName) { ++sourceChanges; }));
    widget_->SetIsOn(false);  // the user unticks it
    EXPECT_FALSE(model_->IsOn());
    EXPECT_FALSE(widget_->IsOn());
    EXPECT_EQ(sourceChanges, 1);
    model_->SetIsOn(true);
    EXPECT_TRUE(widget_->IsOn());
}

TEST_F(BindingTest, OneWayToSourceStartsFromTheTarget) {
    widget_->SetNumber(4);
    model_->SetGold(1);
    auto binding = Make("Gold", widget_, "Number", Mode::OneWayToSource);
    // The first copy runs backwards in this mode: the widget's 4 replaces the model's 1.
    binding->Bind(model_);
    EXPECT_EQ(model_->Gold(), 4);
    widget_->SetNumber(6);
    EXPECT_EQ(model_->Gold(), 6);
    model_->SetGold(2);
    EXPECT_EQ(widget_->Number(), 6);
    EXPECT_EQ(model_->SubscriberCount(), 0u);  // it never listens to the source
}

TEST_F(BindingTest, ResetFlagsClearTheNamedSideOnUnbind) {
    // Both sides start a row at 5, so a 0 in either column means that side was reset to its type's
    // default.
    struct Case {
        Mode mode;
        Flags flags;
        int32_t target;  // after unbinding
        int32_t source;
    };
    // A flag takes effect only on a side that the mode writes to: OneWay ignores ResetSourceValue,
    // OneWayToSource ignores ResetTargetValue, and TwoWay honours both. The TwoWay row with
    // ResetTargetValue alone expects 0 and 5, so the zero written to the widget must not travel
    // back to the model as if the user had typed it.
    const Case cases[] = {
        {Mode::OneWay, Flags::None, 5, 5},
        {Mode::OneWay, Flags::ResetTargetValue, 0, 5},
        {Mode::OneWay, Flags::ResetSourceValue, 5, 5},
        {Mode::TwoWay, Flags::ResetTargetValue, 0, 5},
        {Mode::TwoWay, Flags::ResetTargetValue | Flags::ResetSourceValue, 0, 0},
        {Mode::OneWayToSource, Flags::ResetSourceValue, 5, 0},
        {Mode::OneWayToSource, Flags::ResetTargetValue, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumToString(c.mode) + " " + engine::EnumToString(c.flags));
        // Both values are set again for each row, because the row before may have left a 0 behind.
        model_->SetGold(5);
        widget_->SetNumber(5);
        auto binding = Make("Gold", widget_, "Number", c.mode);
        binding->SetFlags(c.flags);
        binding->Bind(model_);
        binding->Unbind();
        EXPECT_EQ(widget_->Number(), c.target);
        EXPECT_EQ(model_->Gold(), c.source);
        EXPECT_FALSE(binding->IsBound());
    }
}

TEST_F(BindingTest, ConvertersChangeTypesOnTheWay) {
    model_->SetGold(12);
    // Leaving the converter out selects the default conversion, which turns 12 into "12". That
    // differs from passing nullptr, as the last case does, which switches conversion off.
    auto toText = Make("Gold", widget_, "Text");
    toText->Bind(model_);
    EXPECT_EQ(widget_->Text(), "12");

    model_->SetName("12");
    auto toNumber = Make("Name", widget_, "Number");
    toNumber->Bind(model_);
    EXPECT_EQ(widget_->Number(), 12);
    // Letters cannot become a number: the error reaches whoever changed the source.
    EXPECT_THROW(model_->SetName("abc"), core::ValueConversionError);

    // A null converter passes values unchanged, so a type mismatch fails at the write.
    auto raw = Make("Gold", widget_, "Text", Mode::OneWay, nullptr);
    EXPECT_THROW(raw->Bind(model_), core::ValueConversionError);
}

// A converter that marks what it did.
class Suffix : public core::PlainObject, public IValueConverter {
public:
    std::string ConverterName() const override { return "Suffix"; }
    core::Value Convert(const core::Value& v, const core::ValueType*) override {
        return core::Value(v.ToString() + "!");
    }
    // Drops the last character without checking that it is the mark, so "yo!" becomes "yo". An
    // empty text stays empty: size() - 1 wraps to a huge count, which substr clamps.
    core::Value ConvertBack(const core::Value& v, const core::ValueType*) override {
        std::string text = v.ToString();
        return core::Value(text.substr(0, text.size() - 1));
    }
};

TEST_F(BindingTest, AGivenConverterWorksBothWays) {
    auto suffix = std::make_shared<Suffix>();
    model_->SetName("hi");
    // The two directions have to undo each other for a two way binding to settle. "yo!" reaches
    // the model as "yo", and converting that again gives the "yo!" the widget already shows.
    auto binding = Make("Name", widget_, "Text", Mode::TwoWay, ConverterRef(suffix));
    binding->Bind(model_);
    EXPECT_EQ(widget_->Text(), "hi!");
    widget_->SetText("yo!");
    EXPECT_EQ(model_->Name(), "yo");
}

TEST_F(BindingTest, ANotificationFromAnotherObjectIsRefused) {
    auto binding = Make("Gold", widget_, "Number");
    binding->Bind(model_);
    auto other = std::make_shared<PlayerModel>();
    other->SetGold(50);
    model_->SetGoldQuietly(40);
    // The event is the model's own, but the sender it names is another object. The widget has
    // shown 0 since Bind; a 40 would mean the sender was not checked, and a 50 that the value was
    // read from the stranger.
    model_->RaiseAs(other.get(), "Gold");
    EXPECT_EQ(widget_->Number(), 0);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Invalid sender "));
    // The warning must identify the stranger by its hash code, not the model that the binding
    // follows.
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning,
                              ":" + std::to_string(HashCodeOf(core::ObjectHandle(other)))));
}

TEST_F(BindingTest, ATwoSegmentSourcePathFollowsTheInnerObject) {
    auto wallet = std::make_shared<Wallet>();
    wallet->SetGold(3);
    model_->SetMoney(wallet);
    auto binding = Make("Money.Gold", widget_, "Number");
    binding->Bind(model_);
    EXPECT_EQ(widget_->Number(), 3);
    EXPECT_EQ(model_->SubscriberCount(), 0u);  // subscribed to the wallet, not its holder
    wallet->SetGold(8);
    EXPECT_EQ(widget_->Number(), 8);

    // A new wallet is followed only once bound again.
    auto next = std::make_shared<Wallet>();
    next->SetGold(20);
    // The model does announce this change, but the binding listens to the old wallet and not to
    // the model, so the widget stays at 8.
    model_->SetMoney(next);
    EXPECT_EQ(widget_->Number(), 8);
    // Binding again without Unbind walks the path afresh from the model and ends at the second
    // wallet. Source then returns that inner object, not the model that was passed in.
    binding->Bind(model_);
    EXPECT_EQ(widget_->Number(), 20);
    EXPECT_EQ(binding->Source(), core::ObjectHandle(next));
}

TEST_F(BindingTest, ATwoSegmentTargetPathWritesTheInnerObject) {
    auto inner = std::make_shared<Wallet>();
    // The inner object must be in place before the binding is made, because the target path is
    // walked in the constructor. That is also why TargetPath gives just the last name, "Gold",
    // before Bind has run.
    widget_->SetInner(inner);
    model_->SetGold(6);
    auto binding = Make("Gold", widget_, "Inner.Gold");
    EXPECT_EQ(binding->TargetPath(), "Gold");
    binding->Bind(model_);
    EXPECT_EQ(inner->Gold(), 6);
}

TEST_F(BindingTest, AnExternallyDeclaredRecordCanBeATarget) {
    // Label raises no notifications, which is enough for a one way target: the binding writes to
    // it but need not hear from it.
    auto label = std::make_shared<bindingtest::Label>();
    model_->SetGold(3);
    auto binding = Make("Gold", core::ObjectHandle(label), "Text");
    binding->Bind(model_);
    EXPECT_EQ(label->text, "3");
}

TEST_F(BindingTest, PathFunctions) {
    struct NameCase {
        const char* path;
        const char* name;  // nullptr: an "Invalid path" error
    };
    // A name after a dot needs at least two characters, so "A.bc" gives "bc" while "A.b" is
    // refused. A path without a dot has no such limit: "G" is accepted. A trailing dot is refused
    // whatever stands before it.
    for (const NameCase& c :
         {NameCase{"Gold", "Gold"}, NameCase{"G", "G"}, NameCase{"PlayerMsg.Gold", "Gold"},
          NameCase{"A.bc", "bc"}, NameCase{"A.b", nullptr}, NameCase{"A.", nullptr},
          NameCase{"A.b.", nullptr}}) {
        SCOPED_TRACE(c.path);
        if (c.name) {
            EXPECT_EQ(BindingUtility::GetPropertyName(c.path), c.name);
            continue;
        }
        // Written out instead of using EXPECT_THROW because the message is checked too.
        // ADD_FAILURE is reached only when nothing was thrown.
        try {
            BindingUtility::GetPropertyName(c.path);
            ADD_FAILURE();
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid path ") + c.path);
        }
    }

    // Returns the text carried by an ArgumentNullError, or "no error" if the call completes. An
    // exception of another type is not caught here and fails the test.
    auto paramOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const ArgumentNullError& e) {
            return e.ParamName();
        }
        return std::string("no error");
    };
    const core::ObjectHandle model(model_);
    EXPECT_EQ(paramOf([] { BindingUtility::GetPropertyName(""); }), "path is null");
    EXPECT_EQ(paramOf([] { BindingUtility::GetBindingObject({}, "A"); }), "obj is null");
    EXPECT_EQ(paramOf([&] { BindingUtility::GetBindingObject(model, ""); }), "path is null");
    EXPECT_EQ(paramOf([] { BindingUtility::GetPropertyValue({}, "A"); }), "obj is null");
    EXPECT_EQ(paramOf([&] { BindingUtility::GetPropertyValue(model, ""); }),
              "propertyName is null");

    try {
        // The message quotes the whole path, although the walk already fails at its first segment.
        BindingUtility::GetBindingObject(model, "Nope.Gold");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Failed to find property Nope.Gold in " + model.ToString());
    }
    // With one segment there is nothing to walk, so the object itself comes back. With two, a
    // property that exists but holds null gives an empty handle, whereas an unknown property
    // throws as above.
    EXPECT_EQ(BindingUtility::GetBindingObject(model, "Gold"), model);
    EXPECT_FALSE(BindingUtility::GetBindingObject(model, "Money.Gold"));  // no wallet yet

    model_->SetGold(4);
    EXPECT_EQ(BindingUtility::GetPropertyValue(model, "Gold"), core::Value(4));
    // Reading an unknown property logs an error and returns an empty value, unlike
    // GetBindingObject, which throws for one.
    EXPECT_TRUE(BindingUtility::GetPropertyValue(model, "Nope").IsEmpty());
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              "Failed to find property Nope in " + model.ToString()));
}

TEST_F(BindingTest, SetUpErrorsAreLoggedAndLeaveTheBindingInert) {
    struct Case {
        // A factory rather than a finished binding, since the errors are logged by the
        // constructor. Each one has to run inside the loop, after the log is cleared, for its
        // message to count for its own row.
        std::function<std::shared_ptr<Binding>()> make;
        const char* error;
    };
    // The last row fails although Widget has an Inner property: no wallet was set, so the walk to
    // the target ends at null.
    const Case cases[] = {
        {[&] { return Make("Gold", core::ObjectHandle(), "Number"); }, "target is null"},
        {[&] { return Make("", widget_, "Number"); }, "sourcePath is null"},
        {[&] { return Make("Gold", widget_, ""); }, "targetPath is null"},
        {[&] { return Make("Gold", widget_, "Nope"); }, "Invalid target path Nope"},
        {[&] { return Make("Gold", widget_, "Inner.Gold"); }, "Invalid target path Inner.Gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        log_.Clear();
        auto binding = c.make();
        EXPECT_TRUE(log_.Contains(engine::LogType::Error, c.error));
        // Binding after a failed construction must neither throw nor subscribe.
        binding->Bind(model_);
        EXPECT_FALSE(binding->IsBound());
        EXPECT_EQ(model_->SubscriberCount(), 0u);
    }

    log_.Clear();
    auto missing = Make("Nope", widget_, "Number");
    // Source paths are checked here and not in the constructor, because the source is unknown
    // until Bind.
    missing->Bind(model_);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Invalid source path Nope"));
    auto noOwner = Make("Money.Gold", widget_, "Number");
    // The model holds no wallet, so the walk ends at null. That is logged and the binding stays
    // unbound, while passing a null source directly, as below, throws.
    noOwner->Bind(model_);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "bindingSource is null"));
    EXPECT_FALSE(noOwner->IsBound());
    try {
        noOwner->Bind(core::ObjectHandle());
        ADD_FAILURE();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "source is null");
    }
    noOwner->UpdateTarget();
    noOwner->UpdateSource();
    // One warning for each of the two updates; the log was cleared before these bindings were
    // made.
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "Unbound"));

    // A walk through a missing property reaches the caller of Bind.
    auto badWalk = Make("Nope.Gold", widget_, "Number");
    // Compare the single name "Nope" above, which was only logged: with two segments the missing
    // property stops the walk itself, and that throws.
    EXPECT_THROW(badWalk->Bind(model_), std::invalid_argument);
}

TEST_F(BindingTest, ABindingMustLiveInASharedPointer) {
    // Construction and ToString work for a binding on the stack; Bind is what refuses it.
    Binding binding("Gold", widget_, "Number");
    EXPECT_THROW(binding.Bind(model_), std::logic_error);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(binding.ToString().rfind("Binding (", 0), 0u);
}

TEST_F(BindingTest, NoCallbackOutlivesEitherSide) {
    // The binding goes first: the source forgets its callback.
    auto binding = Make("Gold", widget_, "Number", Mode::TwoWay);
    binding->Bind(model_);
    EXPECT_EQ(model_->SubscriberCount(), 1u);
    EXPECT_EQ(widget_->SubscriberCount(), 1u);
    // This was the last owner. The counts can fall to 0 only if the subscriptions do not keep the
    // binding alive themselves.
    binding.reset();
    EXPECT_EQ(model_->SubscriberCount(), 0u);
    EXPECT_EQ(widget_->SubscriberCount(), 0u);

    // The target goes first: changes of the source reach nothing, unbinding is safe.
    binding = Make("Gold", widget_, "Number", Mode::TwoWay);
    binding->SetFlags(Flags::ResetTargetValue | Flags::ResetSourceValue);
    binding->Bind(model_);
    // From here on widget_ must not be touched. The binding has to notice by itself that its
    // target is gone, both when the 77 arrives and when the flags ask for a reset.
    engine::Lifecycle::DestroyImmediate(widget_->GetGameObject());
    model_->SetGold(77);
    binding->Unbind();
    EXPECT_EQ(model_->Gold(), 0);  // the living side is still reset
    EXPECT_EQ(model_->SubscriberCount(), 0u);
}

TEST_F(BindingTest, ADestroyedComponentSourceUnbindsQuietly) {
    auto& shop = engine::GameObject::Create("Shop").AddComponent<bindingtest::ShopViewModel>();
    shop.SetGold(5);
    auto binding = Make("Gold", widget_, "Number", Mode::TwoWay);
    // Asks for a reset that cannot be carried out once the shop is destroyed, so Unbind has to
    // skip it.
    binding->SetFlags(Flags::ResetSourceValue);
    binding->Bind(core::ObjectHandle(&shop));
    EXPECT_EQ(widget_->Number(), 5);
    engine::Lifecycle::DestroyImmediate(shop.GetGameObject());
    // The binding counts as unbound as soon as its source is destroyed, without a call to Unbind.
    // Unbind must still work after that, and leave no subscription on the widget.
    EXPECT_FALSE(binding->IsBound());
    widget_->SetNumber(3);  // the dead source is never written
    binding->Unbind();
    EXPECT_EQ(widget_->SubscriberCount(), 0u);
}

}  // namespace
