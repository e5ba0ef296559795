/*
 * Tests conversion at three levels: DefaultConverter by itself, the provider that finds converters
 * by name, and a SpriteNameConverter that comes from a scene file and serves a binding. The
 * provider is one shared instance, so its fixture resets it before and after each test to keep
 * names from leaking. For the sprite tests, the component types and the assets must be ready
 * before the scene is loaded, because loading it puts the converter into the provider.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "BindingTestTypes.h"
#include "binding/ArgumentNullError.h"
#include "binding/Binding.h"
#include "binding/BindingComponents.h"
#include "binding/converters/DefaultConverter.h"
#include "binding/converters/SpriteNameConverter.h"
#include "binding/converters/ValueConverterProvider.h"
#include "engine/EngineFixture.h"
#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

using namespace binding;
using core::TypeOf;
using core::Value;
using engine::LogType;

namespace {

// Spades has the value 1 by its position, which the enum row of the conversion table expects.
enum class Suit { Hearts, Spades };

TEST(DefaultConverterTest, ConvertsBetweenBasicValues) {
    DefaultConverter converter;
    struct Case {
        Value in;
        const core::ValueType* type;
        Value out;
    };
    // Text is read leniently: blanks around it are ignored, "TRUE" counts as true, and the comma
    // in "1,234.5" is taken as a group separator. Rounding to even sends both 1.5 and 2.5 to 2,
    // and -3.5 to -4, while 2.6 simply goes to the nearer 3.
    const Case cases[] = {
        {Value(12), &TypeOf<std::string>(), Value("12")},
        {Value("12"), &TypeOf<int32_t>(), Value(12)},
        {Value(" -7 "), &TypeOf<int64_t>(), Value(int64_t{-7})},
        {Value(1.5), &TypeOf<std::string>(), Value("1.5")},
        {Value("1.25"), &TypeOf<float>(), Value(1.25f)},
        {Value("1e300"), &TypeOf<double>(), Value(1e300)},
        {Value("1,234.5"), &TypeOf<double>(), Value(1234.5)},
        {Value(true), &TypeOf<std::string>(), Value("True")},
        {Value("false"), &TypeOf<bool>(), Value(false)},
        {Value(" TRUE "), &TypeOf<bool>(), Value(true)},
        {Value(true), &TypeOf<int32_t>(), Value(1)},
        {Value(0.0), &TypeOf<bool>(), Value(false)},
        // Halves go to the even neighbour.
        {Value(0.5), &TypeOf<int32_t>(), Value(0)},
        {Value(1.5), &TypeOf<int32_t>(), Value(2)},
        {Value(2.5), &TypeOf<int32_t>(), Value(2)},
        {Value(-2.5f), &TypeOf<int32_t>(), Value(-2)},
        {Value(-3.5), &TypeOf<int64_t>(), Value(int64_t{-4})},
        {Value(2.6), &TypeOf<int32_t>(), Value(3)},
        // Widths and ranges.
        {Value(int64_t{5}), &TypeOf<int32_t>(), Value(5)},
        {Value(7), &TypeOf<double>(), Value(7.0)},
        {Value(255), &TypeOf<uint8_t>(), Value(255)},
        {Value(3.0), &TypeOf<float>(), Value(3.0f)},
        // Already of the type, and empty: unchanged.
        {Value(3), &TypeOf<int32_t>(), Value(3)},
        {Value(), &TypeOf<int32_t>(), Value()},
        {Value(4), &TypeOf<Value>(), Value(4)},
        {Value::FromEnum(Suit::Spades), &TypeOf<int32_t>(), Value(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.ToString() + " -> " + std::string(c.type->name));
        EXPECT_EQ(converter.Convert(c.in, c.type), c.out);
        // The default converter has no direction of its own: both methods just convert to the type
        // they are given, so one table serves both.
        EXPECT_EQ(converter.ConvertBack(c.in, c.type), c.out);
    }
}

TEST(DefaultConverterTest, FailuresRaiseAConversionError) {
    DefaultConverter converter;
    struct Case {
        Value in;
        const core::ValueType* type;
    };
    // Text meant for an integer must be whole, so "12.5" fails although the number 1.5 is rounded.
    // Numbers out of range fail rather than wrap: 300 is above 255, -1 is below an unsigned type's
    // 0, 1e40 is above float's limit of about 3.4e38, and 1e30 is above int64_t's of about 9.2e18.
    // NaN has no integer to round to.
    const Case cases[] = {
        {Value("abc"), &TypeOf<int32_t>()},
        {Value("12.5"), &TypeOf<int32_t>()},
        {Value("yes"), &TypeOf<bool>()},
        {Value("1e40"), &TypeOf<float>()},
        {Value("x"), &TypeOf<double>()},
        {Value(300), &TypeOf<uint8_t>()},
        {Value(-1), &TypeOf<uint32_t>()},
        {Value(int64_t{1} << 40), &TypeOf<int32_t>()},
        {Value("99999999999"), &TypeOf<int32_t>()},
        {Value(std::numeric_limits<double>::quiet_NaN()), &TypeOf<int32_t>()},
        {Value(1e30), &TypeOf<int64_t>()},
        {Value(2), &TypeOf<Suit>()},
        {Value("Hearts"), &TypeOf<std::shared_ptr<bindingtest::Wallet>>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.ToString() + " -> " + std::string(c.type->name));
        EXPECT_THROW(converter.Convert(c.in, c.type), core::ValueConversionError);
    }
    try {
        converter.Convert(Value(1), nullptr);
        ADD_FAILURE();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "targetType");
    }
    // The same null type is accepted here, since an empty value is returned before the type is
    // needed.
    EXPECT_EQ(converter.Convert(Value(), nullptr), Value());
    EXPECT_EQ(converter.ConverterName(), "DefaultConverter");
}

// A plain converter that asks to be registered automatically.
class AutoConverter : public core::PlainObject, public IValueConverter {
public:
    std::string ConverterName() const override { return "Auto"; }
    Value Convert(const Value& v, const core::ValueType*) override { return v; }
    Value ConvertBack(const Value& v, const core::ValueType*) override { return v; }
    // This flag is what makes the provider refuse a Register call made by hand for this converter.
    ValueConversionAttribute ValueConversion() const override { return {.autoRegistration = true}; }
};

class ConverterProviderTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ValueConverterProvider::ResetForTests();
    }
    void TearDown() override {
        // The provider is emptied while the engine is still up, in the reverse order of SetUp.
        ValueConverterProvider::ResetForTests();
        EngineFixture::TearDown();
    }
    ValueConverterProvider& Provider() { return ValueConverterProvider::Instance(); }
};

TEST_F(ConverterProviderTest, RegisterAndUnregisterRules) {
    // Two objects of the same type, so the checks below tell them apart by identity and not by
    // kind.
    auto first = std::make_shared<DefaultConverter>();
    auto second = std::make_shared<DefaultConverter>();
    EXPECT_EQ(Provider().GetValueConverter(""), nullptr);
    EXPECT_EQ(Provider().GetValueConverter("Icons"), nullptr);

    Provider().Register("Icons", first);
    EXPECT_EQ(Provider().GetValueConverter("Icons"), first.get());
    // A taken name is not replaced: the call logs an error and the first converter stays, as the
    // later lookup confirms.
    Provider().Register("Icons", second);
    EXPECT_TRUE(
        log_.Contains(LogType::Error, "Converter is already added, sourceName=Icons, type="));
    EXPECT_TRUE(log_.Contains(LogType::Error, "DefaultConverter"));
    Provider().Register("Icons", nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Converter is null"));
    auto automatic = std::make_shared<AutoConverter>();
    Provider().Register("Auto", automatic);
    EXPECT_TRUE(log_.Contains(LogType::Error, "is auto registration"));
    EXPECT_EQ(Provider().GetValueConverter("Auto"), nullptr);

    // Cleared so that the count below covers the Unregister calls alone.
    log_.Clear();
    Provider().Unregister("Other", first);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Unregistered converter, sourceName=Other, type="));
    // Only the holder of a name gives it up.
    Provider().Unregister("Icons", second);
    EXPECT_EQ(Provider().GetValueConverter("Icons"), first.get());
    // One error for the unknown name "Other" and one for the converter that does not hold "Icons".
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
    Provider().Unregister("Icons", first);
    EXPECT_EQ(Provider().GetValueConverter("Icons"), nullptr);
    // The default converter does not depend on the named entries, so it is there even with none
    // registered by hand.
    EXPECT_NE(Provider().DefaultConverter(), nullptr);
}

class SpriteNameConverterTest : public ConverterProviderTest {
protected:
    void SetUp() override {
        ConverterProviderTest::SetUp();
        // The scene loader needs the type name "SpriteNameConverter" to be known before it meets
        // it in Ui.json.
        RegisterBindingComponents();
        for (const char* path :
             {"Sprites/coin", "Sprites/gem", "Sprites/missing", "Sprites/null", "Sprites/empty"})
            WriteAsset(std::string(path) + ".json",
                       R"({"image": "Sprites/atlas.png", "rect": [0, 0, 8, 8]})");
        // The table lists just the coin and the gem. The other three sprites exist as assets but
        // serve only as fallbacks.
        WriteAsset("Data/Icons.json",
                   R"({"type": "SpriteTable", "spriteList": ["Sprites/coin", "Sprites/gem"]})");
        WriteAsset("Scenes/Ui.json", R"({"objects": [{"name": "Converters", "components": [
            {"type": "SpriteNameConverter", "fields": {"converterName": "Icons",
             "spriteTable": "Data/Icons", "missingSprite": "Sprites/missing",
             "nullSprite": "Sprites/null", "emptySprite": "Sprites/empty"}}]}]})");
        // Loading wakes the converter, which then registers itself under its converterName,
        // "Icons"; no test does it by hand.
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene("Ui"));
    }
    static engine::Sprite* SpriteOf(const Value& v) {
        // The null check comes first, so that a value without an object gives a null pointer and
        // is not asked for one.
        return v.IsNull() ? nullptr : v.Object().As<engine::Sprite>();
    }
};

TEST_F(SpriteNameConverterTest, RegistersOnWakeAndGivesItsThreeFallbacks) {
    IValueConverter* converter = Provider().GetValueConverter("Icons");
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->ConverterName(), "Icons");
    const auto* type = &TypeOf<engine::Ref<engine::Sprite>>();
    // The table holds the path "Sprites/gem", but the lookup uses the short name "gem".
    EXPECT_EQ(SpriteOf(converter->Convert(Value("gem"), type)),
              engine::Assets::LoadSprite("Sprites/gem"));
    EXPECT_EQ(SpriteOf(converter->Convert(Value(), type)),
              engine::Assets::LoadSprite("Sprites/null"));
    EXPECT_EQ(SpriteOf(converter->Convert(Value(""), type)),
              engine::Assets::LoadSprite("Sprites/empty"));
    // "ruby" is not in the table, so it gets the missing sprite. That is a separate case from
    // having no value at all, which gives the null sprite.
    EXPECT_EQ(SpriteOf(converter->Convert(Value("ruby"), type)),
              engine::Assets::LoadSprite("Sprites/missing"));

    const Value coin = converter->Convert(Value("coin"), type);
    // The way back gives the short name that was asked for. No sprite gives an empty value, and a
    // value that is not a sprite, such as 3, throws instead of falling back.
    EXPECT_EQ(converter->ConvertBack(coin, &TypeOf<std::string>()), Value("coin"));
    EXPECT_EQ(converter->ConvertBack(Value(), &TypeOf<std::string>()), Value());
    EXPECT_THROW(converter->ConvertBack(Value(3), &TypeOf<std::string>()),
                 core::ValueConversionError);
}

TEST_F(SpriteNameConverterTest, AnImageBindingShowsSpritesByNameAndLetsGoOnDestroy) {
    auto& widget = engine::GameObject::Create("Icon").AddComponent<bindingtest::Widget>();
    auto model = std::make_shared<bindingtest::PlayerModel>();
    model->SetName("coin");
    // The provider hands out a plain pointer: the converter is a component whose life is tied to
    // its game object, so the binding can outlive it.
    auto binding = std::make_shared<Binding>("Name", &widget, "Sprite",
                                             ConverterRef(Provider().GetValueConverter("Icons")));
    binding->Bind(model);
    EXPECT_EQ(widget.Sprite().Get(), engine::Assets::LoadSprite("Sprites/coin"));
    model->SetName("nothing");
    EXPECT_EQ(widget.Sprite().Get(), engine::Assets::LoadSprite("Sprites/missing"));

    // The interface has to be cast back to the component to reach the game object that is
    // destroyed next.
    auto* converter = dynamic_cast<SpriteNameConverter*>(Provider().GetValueConverter("Icons"));
    ASSERT_NE(converter, nullptr);
    engine::Lifecycle::DestroyImmediate(converter->GetGameObject());
    EXPECT_EQ(Provider().GetValueConverter("Icons"), nullptr);
    // The converter takes its own name back as it is destroyed. It is still the holder at that
    // point, so no error is logged.
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
    // The binding no longer reaches the converter: the name travels unchanged and cannot
    // be a sprite.
    EXPECT_THROW(model->SetName("gem"), core::ValueConversionError);
}

}  // namespace
