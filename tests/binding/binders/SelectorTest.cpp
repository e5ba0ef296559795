/*
 * Checks the components that pick a look from a model value: selectors that show or hide objects
 * or set alpha, and setters that write colours or properties, along with the bit array declared
 * beside them. The tests fill in a list of configs, run one frame to connect the binder, then
 * change the model and read the targets. After that first frame no further Frame is needed, since
 * a property change reaches the targets within the setter call. The cases differ mainly in how
 * configs are matched: all that pass, the first that matches, or a default when none does.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "BinderFixture.h"
#include "binding/widgets/BitArraySlim.h"
#include "binding/widgets/ColorSetter.h"
#include "binding/widgets/CustomizedSetter.h"
#include "binding/widgets/IntSelector.h"
#include "binding/widgets/StringSelector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace binding;

namespace {

TEST(BitArraySlimTest, BitsLiveInOneWordUpTo32AndInAnArrayBeyond) {
    // The lengths sit on the edges: a single bit, a full 32-bit word, and the first length that
    // needs more than one word.
    for (int32_t length : {1, 32, 33}) {
        SCOPED_TRACE(length);
        BitArraySlim bits(length);
        bits.Set(length - 1, true);
        EXPECT_TRUE(bits.Get(length - 1));
        // With length 1 the first and last index are the same bit, so the two cannot be compared.
        if (length > 1) {
            // For length 33 the last index is 32. If it were reduced to a position within one word
            // it would become 0, and setting it would show up here.
            EXPECT_FALSE(bits.Get(0));
            bits.Set(0, true);
            bits.Set(length - 1, false);
            EXPECT_TRUE(bits.Get(0));
            EXPECT_FALSE(bits.Get(length - 1));
        }
        bits.SetAll(true);
        for (int32_t i = 0; i < length; ++i)
            EXPECT_TRUE(bits.Get(i));
        bits.SetAll(false);
        EXPECT_FALSE(bits.Get(length - 1));
        // Valid indexes run from 0 to length - 1, so both the length itself and -1 throw, for
        // reading and writing alike.
        EXPECT_THROW(bits.Get(length), std::out_of_range);
        EXPECT_THROW(bits.Set(-1, true), std::out_of_range);
    }
    try {
        // Caught by hand because EXPECT_THROW checks the type but not the message, which has to
        // mention the index.
        BitArraySlim(3).Get(3);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("index"), std::string::npos);
    }
    // A length of zero is refused by the constructor, so an empty array cannot exist.
    EXPECT_THROW(BitArraySlim(0), std::out_of_range);
}

using SelectorTest = bindertest::BinderFixture;

TEST_F(SelectorTest, IntSelectorFromASceneShowsTheTargetsOfEveryPassingConfig) {
    // "Less" passes when the config value is below the source. For Count 6 that holds for 1 and 5
    // but not for 10, so One and Five show and Ten is hidden. For Count 0 none passes and every
    // target is hidden. One is listed under two configs.
    auto& panel = LoadUnderRoot("Levels", R"(
        {"name": "Panel", "components": [{"type": "IntSelector", "fields": {
            "path": "Count", "testFunction": "Less", "configs": [
              {"value": 1, "targets": [{"object": "Panel/One"}]},
              {"value": 5, "targets": [{"object": "Panel/Five"}, {"object": "Panel/One"}]},
              {"value": 10, "targets": [{"object": "Panel/Ten"}]}]}}],
         "children": [{"name": "One"}, {"name": "Five"}, {"name": "Ten"}]})");
    model_->SetCount(6);
    Frame();
    auto active = [&](const char* name) {
        return panel.GetTransform().Find(name)->GetGameObject().ActiveSelf();
    };
    EXPECT_TRUE(active("One"));
    EXPECT_TRUE(active("Five"));
    EXPECT_FALSE(active("Ten"));
    model_->SetCount(0);
    EXPECT_FALSE(active("One"));
    EXPECT_FALSE(active("Five"));
}

TEST_F(SelectorTest, StringSelectorTakesTheFirstMatchAndHidesAllForNone) {
    auto& a = Child("A");
    auto& b = Child("B");
    auto& selector = Child("Selector").AddComponent<StringSelector>();
    selector.path = "Label";
    // Both configs have the same key, so only the order decides: A is shown and B stays hidden.
    selector.configs = {{"gold", {engine::Ref<engine::GameObject>(a)}},
                        {"gold", {engine::Ref<engine::GameObject>(b)}}};
    model_->SetLabel("gold");
    Frame();
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    // Matching is case-sensitive, so "Gold" finds no config and both objects are hidden.
    model_->SetLabel("Gold");
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
}

TEST_F(SelectorTest, AlphaSelectorSetsAlpha255Or0AndKeepsTheOtherChannels) {
    auto& on = Child("On").AddComponent<engine::Image>();
    auto& off = Child("Off").AddComponent<engine::Image>();
    on.SetColor(engine::Color(0.5f, 0.25f, 1, 1));
    auto& selector = Child("Selector").AddComponent<AlphaIntSelector>();
    selector.path = "Count";
    selector.testFunction = SelectorTestFunction::Equal;
    selector.configs = {{1, {engine::Ref<engine::Graphic>(on)}},
                        {2, {engine::Ref<engine::Graphic>(off)}}};
    // Count 1 equals the first config only: its image gets alpha 255 and keeps 0.5, 0.25 and 1,
    // while the image of config 2 gets alpha 0.
    model_->SetCount(1);
    Frame();
    EXPECT_EQ(on.GetColor(), engine::Color(0.5f, 0.25f, 1, 255));
    EXPECT_EQ(off.GetColor().a, 0);
}

TEST_F(SelectorTest, BoolSelectorSwapsItsTwoSetsAndShowingReplaysAnEffect) {
    auto& shown = Child("Shown");
    auto& fx = Child("Fx");
    auto& particles = fx.AddComponent<engine::ParticleSystem>();
    // The effect is stopped, emptied and hidden first, so IsPlaying at the end shows that it was
    // started again when the selector showed it.
    particles.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    fx.SetActive(false);
    auto& selector = Child("Selector").AddComponent<BoolSelector>();
    selector.path = "Open";
    selector.inverse = true;
    selector.targets = {engine::Ref<engine::GameObject>(shown)};
    selector.inverseTargets = {engine::Ref<engine::GameObject>(fx)};
    Frame();  // false XOR inverse: the targets show
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(fx.ActiveSelf());
    // true XOR inverse gives false, so the second set takes over.
    model_->SetOpen(true);
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_TRUE(fx.ActiveSelf());
    EXPECT_TRUE(particles.IsPlaying());
}

TEST_F(SelectorTest, CustomizedSetterSkipsAnUnknownPropertyAndAppliesTheRest) {
    auto& label = Child("Label").AddComponent<engine::Text>();
    auto& setter = Child("Setter").AddComponent<CustomizedSetter>();
    setter.path = "Label";
    setter.target.component = engine::Ref<engine::Component>(label);
    UnionObject size;
    size.valueType = UnionObject::ValueType::Integer;
    size.intValue = 40;
    UnionObject text;
    text.valueType = UnionObject::ValueType::String;
    text.stringValue = "big";
    // The unknown name stands between two valid ones, so the text is set only if the setter goes
    // on after the error.
    setter.configs = {{"big", {{{"fontSize", size}, {"fontColour", size}, {"text", text}}}}};
    // A default UnionObject has value type None, which cannot be written to a property.
    setter.defaultStyle = {{{"fontSize", UnionObject{}}}};
    model_->SetLabel("big");
    Frame();
    EXPECT_EQ(label.FontSize(), 40);
    EXPECT_EQ(label.GetText(), "big");
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Invalid propery fontColour, targetType="));
    // No config matches "other", so the default style is tried. Its entry is reported and skipped,
    // and the font size keeps the 40 from before.
    model_->SetLabel("other");
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Invalid value type None"));
    EXPECT_EQ(label.FontSize(), 40);
}

TEST_F(SelectorTest, ColorSetterUsesTheFirstMatchOrTheDefault) {
    auto& image = Child("Badge").AddComponent<engine::Image>();
    // The setter is given no target: it colours the Image on its own object.
    auto& setter = image.GetGameObject().AddComponent<ColorSetter>();
    setter.path = "Label";
    setter.configs = {{"red", engine::Color(1, 0, 0, 1)}};
    setter.defaultColor = engine::Color(0, 0, 1, 1);
    model_->SetLabel("red");
    Frame();
    EXPECT_EQ(image.GetColor(), engine::Color(1, 0, 0, 1));
    model_->SetLabel("green");
    EXPECT_EQ(image.GetColor(), engine::Color(0, 0, 1, 1));
}

}  // namespace
