/*
 * Checks how values are boxed and unboxed, how object handles own or merely watch their targets,
 * and how properties and methods are found and used by name. A test usually makes an object, wraps
 * it in an ObjectHandle, asks the handle for its run-time class and then moves Values through the
 * properties found there. The path tests do the same through Utility, which splits a dotted name
 * and steps from object to object. Class declarations are shared by the whole process, so tests
 * needing Lamp's call DeclareLamp first. Tests that create engine objects reset the engine before
 * and after.
 */
#include <gtest/gtest.h>

#include "core/Utility.h"
#include "core/reflection/ReflectionTestTypes.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/LogCapture.h"

namespace reflection_test {

// The function-local static runs the lambda on the first call and skips it afterwards, so several
// tests can call this in any order. Calling DeclareClass directly from each test would log an
// error from the second one on.
void DeclareLamp() {
    static const bool declared = [] {
        core::DeclareClass<Lamp>([](core::ClassBuilder<Lamp>& p) {
            p.Field("lit", &Lamp::lit);
            // The setter doubles its input, which tells a write that went through the setter from
            // one that went straight to the member: writing 0.25 must leave 0.5.
            p.Property("brightness", &Lamp::brightness,
                       [](Lamp& lamp, float value) { lamp.brightness = value * 2; });
        });
        return true;
    }();
    (void)declared;
}

namespace {

using core::ObjectHandle;
using core::Utility;
using core::Value;
using core::ValueKind;

// Each row is checked for its kind, its text and its equality with a separately built twin. A null
// OptionalString becomes Empty while an empty one stays a String, although both have the text "".
TEST(ValueTest, KindsTextAndEquality) {
    struct Case {
        Value value;
        ValueKind kind;
        std::string text;
        Value same;  // made on its own: equal by value, not by being the same object
    };
    const Case cases[] = {
        {Value(), ValueKind::Empty, "", Value(nullptr)},
        {Value(true), ValueKind::Bool, "True", Value(true)},
        {Value(int32_t{-12}), ValueKind::Int32, "-12", Value(int32_t{-12})},
        {Value(int64_t{1} << 40), ValueKind::Int64, "1099511627776", Value(int64_t{1} << 40)},
        {Value(1.5f), ValueKind::Float, "1.5", Value(1.5f)},
        {Value(0.1), ValueKind::Double, "0.1", Value(0.1)},
        {Value("text"), ValueKind::String, "text", Value(std::string("text"))},
        {Value(core::OptionalString()), ValueKind::Empty, "", Value()},
        {Value(core::OptionalString("")), ValueKind::String, "", Value("")},
        {Value::FromEnum(Mood::Angry), ValueKind::Enum, "Angry", Value::FromEnum(Mood::Angry)},
        {core::ToValue(engine::Vector3(1, 2, 3)), ValueKind::Boxed, "",
         core::ToValue(engine::Vector3(1, 2, 3))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Kind(), c.kind) << c.text;
        // A boxed value's text is not part of this check, so the "" in the Vector3 row is just a
        // filler.
        if (c.kind != ValueKind::Boxed) {
            EXPECT_EQ(c.value.ToString(), c.text);
        }
        EXPECT_EQ(c.value, c.value);
        EXPECT_EQ(c.value, c.same) << c.text;
    }
    // Equality compares the kind as well as the number, so 1 as Int32 and 1 as Int64 are different
    // values.
    EXPECT_NE(Value(int32_t{1}), Value(int64_t{1}));  // kinds differ
    EXPECT_EQ(core::ToValue(engine::Vector3(1, 2, 3)), core::ToValue(engine::Vector3(1, 2, 3)));
    EXPECT_NE(core::ToValue(engine::Vector3(1, 2, 3)), core::ToValue(engine::Vector3(1, 2, 4)));
    // Typed accessors do not parse: asking a String for its Int32 throws even before the question
    // of whether the text is a number.
    EXPECT_THROW(Value("x").Int32(), core::ValueConversionError);
}

TEST(ValueTest, UnboxingWidensAndGivesZeroForEmpty) {
    // Int32 to int64_t and Float to double lose nothing and are accepted.
    EXPECT_EQ(core::FromValue<int64_t>(Value(int32_t{7})), 7);
    EXPECT_DOUBLE_EQ(core::FromValue<double>(Value(1.5f)), 1.5);
    // An integer may also go to a narrower type when it fits: 200 lies within 0 to 255 for
    // uint8_t, while 300 on the next line does not and throws instead of wrapping to 44.
    EXPECT_EQ(core::FromValue<uint8_t>(Value(int32_t{200})), 200);
    EXPECT_THROW(core::FromValue<uint8_t>(Value(int32_t{300})), core::ValueConversionError);
    // Crossing from floating point to integer is refused even for a whole number such as 1.0, and
    // so is turning a plain integer into an enumeration.
    EXPECT_THROW(core::FromValue<int32_t>(Value(1.0)), core::ValueConversionError);
    EXPECT_THROW(core::FromValue<Mood>(Value(int32_t{1})), core::ValueConversionError);

    // Empty unboxes to the target type's default instead of throwing. Property writes rely on the
    // same rule when they are given an Empty value.
    EXPECT_EQ(core::FromValue<int32_t>(Value()), 0);
    EXPECT_FALSE(core::FromValue<bool>(Value()));
    EXPECT_EQ(core::FromValue<std::string>(Value()), "");
    EXPECT_TRUE(core::FromValue<core::OptionalString>(Value()).IsNone());
    EXPECT_EQ(core::FromValue<engine::Vector3>(Value()), engine::Vector3());
    EXPECT_EQ(core::FromValue<std::shared_ptr<Bird>>(Value()), nullptr);
}

TEST(ObjectHandleTest, PlainObjectsAreSharedAndCastAlongTheirClasses) {
    auto bird = std::make_shared<Bird>();
    // The handle is built from the base pointer on purpose: the casts below must work from the
    // object's real class, Bird, and not from the static type Animal.
    ObjectHandle handle(std::static_pointer_cast<Animal>(bird));
    std::weak_ptr<Bird> weak = bird;
    // Drops the last owner outside the handle. From here on the weak pointer tells whether the
    // handle still owns the bird.
    bird.reset();
    ASSERT_TRUE(handle);  // the handle keeps a plain object alive
    EXPECT_NE(handle.As<Bird>(), nullptr);
    EXPECT_NE(handle.As<core::Reflected>(), nullptr);
    EXPECT_EQ(handle.As<Lamp>(), nullptr);
    EXPECT_EQ(handle, ObjectHandle(weak.lock().get()));  // a raw pointer finds its owner
    // The handle was the sole remaining owner, so releasing it destroys the bird and the weak
    // pointer expires.
    handle.Reset();
    EXPECT_TRUE(weak.expired());

    // An object on the stack has no shared owner for the handle to join, so building a handle from
    // its address throws.
    Bird onStack;
    EXPECT_THROW(ObjectHandle{&onStack}, std::logic_error);
}

TEST(ObjectHandleTest, EngineObjectsAreWeak) {
    // No fixture manages the engine here, so the test clears it at both ends to keep its objects
    // apart from those of other tests.
    engine::Engine::Reset();
    engine::GameObject& go = engine::GameObject::Create("Lamp");
    Lamp* lamp = &go.AddComponent<Lamp>();
    ObjectHandle handle(lamp);
    EXPECT_EQ(handle.As<engine::Component>(), lamp);
    EXPECT_EQ(handle.ToString(), "Lamp (reflection_test::Lamp)");
    // Destroying the game object takes its component with it. The handle was never reset, yet it
    // must now read as null, and lamp must not be dereferenced any more.
    engine::Lifecycle::DestroyImmediate(go);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.As<Lamp>(), nullptr);
    EXPECT_EQ(handle, ObjectHandle());  // dead handles equal empty ones
    engine::Engine::Reset();
}

TEST(ClassRegistryTest, LooksUpOwnThenInheritedPropertiesOnTheRunTimeClass) {
    auto bird = std::make_shared<Bird>();
    bird->SetName("Robin");
    ObjectHandle asAnimal(std::static_pointer_cast<Animal>(bird));
    // Class() reports the class of the object itself, so a handle made from an Animal pointer
    // still yields Bird's ClassInfo.
    const core::ClassInfo* type = asAnimal.Class();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, core::ClassOf<Bird>());

    // Both classes declare Legs. Bird's own entry is found before the inherited one, as its
    // declaring class shows, while Name is found in Animal because Bird does not declare it.
    EXPECT_EQ(type->FindProperty("Legs")->GetValue(asAnimal), Value(int32_t{2}));
    EXPECT_EQ(&type->FindProperty("Legs")->DeclaringClass(), core::ClassOf<Bird>());
    EXPECT_EQ(type->FindProperty("Name")->GetValue(asAnimal), Value("Robin"));
    EXPECT_EQ(type->FindProperty("name"), nullptr);  // names are exact
    EXPECT_EQ(type->FindProperty("Mood")->Type().enumInfo, &engine::EnumInfo<Mood>());
    EXPECT_TRUE(type->DerivesFrom(*core::ClassOf<Animal>()));
    EXPECT_FALSE(core::ClassOf<Animal>()->DerivesFrom(*type));

    type->FindProperty("Mood")->SetValue(asAnimal, Value::FromEnum(Mood::Angry));
    // wingspan is an int64_t field, so the Int32 value 30 is widened on its way in.
    type->FindProperty("wingspan")->SetValue(asAnimal, Value(int32_t{30}));
    EXPECT_EQ(bird->Mood(), Mood::Angry);
    EXPECT_EQ(bird->wingspan, 30);
}

TEST(ClassRegistryTest, WritesCheckTypesAndStoreZeroForEmpty) {
    auto bird = std::make_shared<Bird>();
    bird->SetName("Robin");
    bird->SetPosition({1, 2, 3});
    bird->SetFriend(std::make_shared<Animal>());
    ObjectHandle handle(bird);
    const core::ClassInfo* type = handle.Class();

    // The properties hold a string, an enumeration, a struct, an object and a number. The same
    // Empty value must be accepted by each and store that type's default.
    for (const char* name : {"Name", "Mood", "Position", "Friend", "wingspan"})
        type->FindProperty(name)->SetValue(handle, Value());
    EXPECT_EQ(bird->Name(), "");
    EXPECT_EQ(bird->Position(), engine::Vector3());
    EXPECT_EQ(bird->Friend(), nullptr);

    // Writing a read-only property is a logic_error, whereas a value of the wrong kind is a
    // ValueConversionError. The value here has the right kind, so nothing but the missing setter
    // can cause the throw.
    EXPECT_THROW(type->FindProperty("Legs")->SetValue(handle, Value(int32_t{3})), std::logic_error);
    EXPECT_THROW(type->FindProperty("Name")->SetValue(handle, Value(int32_t{3})),
                 core::ValueConversionError);
    // A bird can be any animal's friend; a record cannot.
    type->FindProperty("Friend")->SetValue(handle, Value(ObjectHandle(std::make_shared<Bird>())));
    EXPECT_NE(bird->Friend(), nullptr);
    EXPECT_THROW(type->FindProperty("Friend")->SetValue(
                     handle, Value(ObjectHandle(std::make_shared<Stats>()))),
                 core::ValueConversionError);
    // Reading through a handle of an unrelated class is refused.
    EXPECT_THROW(type->FindProperty("Name")->GetValue(ObjectHandle(std::make_shared<Stats>())),
                 std::invalid_argument);
}

TEST(ClassRegistryTest, DeclaresFromOutsideAndFromRecordFields) {
    // Lamp carries no declaration of its own, so this must run before the handle is asked for its
    // class. Stats needs no such call because its fields are listed in DeclaredFields.
    DeclareLamp();
    engine::Engine::Reset();
    Lamp* lamp = &engine::GameObject::Create("Lamp").AddComponent<Lamp>();
    ObjectHandle handle(lamp);
    ASSERT_NE(handle.Class(), nullptr);
    handle.Class()->FindProperty("brightness")->SetValue(handle, Value(0.25f));
    handle.Class()->FindProperty("lit")->SetValue(handle, Value(true));
    // 0.25 was written and the declared setter stored 0.25 * 2.
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
    EXPECT_TRUE(lamp->lit);

    auto stats = std::make_shared<Stats>();
    ObjectHandle record(stats);
    ASSERT_NE(record.Class(), nullptr);
    record.Class()->FindProperty("speed")->SetValue(record, Value(int32_t{9}));
    EXPECT_EQ(stats->speed, 9);
    EXPECT_TRUE(record.Class()->FindProperty("label")->Type() == core::TypeOf<std::string>());
    engine::Engine::Reset();
}

TEST(ClassRegistryTest, ASecondDeclarationIsLoggedAndIgnored) {
    // Makes sure the first declaration exists whichever test runs first. The log capture starts
    // after it, so the error it sees belongs to the second declaration.
    DeclareLamp();
    engine::LogCapture log;
    core::DeclareClass<Lamp>([](core::ClassBuilder<Lamp>& p) { p.Field("other", &Lamp::lit); });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "declared twice"));
    // The repeated declaration is dropped as a whole, not merged: its new name must not turn up in
    // the class.
    EXPECT_EQ(core::ClassOf<Lamp>()->FindProperty("other"), nullptr);
}

TEST(UtilityPropertyTest, PathsWalkThroughObjects) {
    auto bird = std::make_shared<Bird>();
    bird->SetStats(std::make_shared<Stats>());
    auto buddy = std::make_shared<Bird>();
    buddy->SetName("Jay");
    bird->SetFriend(buddy);
    ObjectHandle handle(bird);

    // The first step reads Friend from the bird, the second reads Name from the object found
    // there, giving "Jay".
    EXPECT_EQ(Utility::GetPropertyValue(handle, "Friend.Name"), Value("Jay"));
    // The friend is declared as an Animal but is a Bird: reads use the run-time class.
    EXPECT_EQ(Utility::GetPropertyValue(handle, "Friend.Legs"), Value(int32_t{2}));
    EXPECT_TRUE(Utility::SetPropertyValue(handle, "Stats.speed", Value(int32_t{5})));
    EXPECT_EQ(bird->Stats()->speed, 5);

    // With Stats null the path is still valid but stops halfway. That is no error: the write
    // returns false and the read gives Empty, in contrast to an unknown name, which throws.
    bird->SetStats(nullptr);
    EXPECT_FALSE(Utility::SetPropertyValue(handle, "Stats.speed", Value(int32_t{5})));
    EXPECT_TRUE(Utility::GetPropertyValue(handle, "Stats.speed").IsEmpty());

    struct ErrorCase {
        ObjectHandle obj;
        std::string path;
        std::string message;
    };
    const ErrorCase errors[] = {
        {ObjectHandle(), "Name", "obj is null"},
        {handle, "", "propertyName is null"},
        {handle, "Nope.Name", "Failed to find property Nope.Name in "},
        {handle, "Friend.Nope", "Failed to find property Friend.Nope in "},
    };
    // A call that returns normally reaches ADD_FAILURE, so a missing exception fails the test too.
    // The messages quote the complete path even when its first step is the unknown one.
    for (const ErrorCase& e : errors) {
        try {
            Utility::GetPropertyValue(e.obj, e.path);
            ADD_FAILURE() << e.path;
        } catch (const std::invalid_argument& error) {
            // rfind with position 0 can match at the start alone, which makes this a prefix test.
            // The text after "in " is left unchecked.
            EXPECT_EQ(std::string(error.what()).rfind(e.message, 0), 0u) << error.what();
        }
    }
}

TEST(UtilityPropertyTest, FindsPropertiesThroughDeclaredTypesAndMethodsByName) {
    const core::ClassInfo* bird = core::ClassOf<Bird>();
    // The result is the very PropertyInfo that Stats holds, compared by address.
    EXPECT_EQ(Utility::FindProperty(bird, "Stats.speed"),
              core::ClassOf<Stats>()->FindProperty("speed"));
    // Declared types only: an Animal has no wingspan, whatever a friend may be at run time.
    EXPECT_EQ(Utility::FindProperty(bird, "Friend.wingspan"), nullptr);
    // Name is a string, which offers no properties to step into, so the lookup ends in null
    // without throwing.
    EXPECT_EQ(Utility::FindProperty(bird, "Name.Length"), nullptr);

    auto animal = std::make_shared<Bird>();
    const core::MethodInfo* grow = Utility::GetMethod(bird, "Grow");  // inherited
    ASSERT_NE(grow, nullptr);
    // The method was declared on Animal and is invoked on a Bird, so age goes from 0 to 1 through
    // the inherited member.
    grow->Invoke(ObjectHandle(animal));
    EXPECT_EQ(animal->age, 1);
    EXPECT_EQ(Utility::GetMethod(bird, "Shrink"), nullptr);
}

}  // namespace
}  // namespace reflection_test
