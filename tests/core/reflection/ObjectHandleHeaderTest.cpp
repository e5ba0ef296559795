// Only the handle's own header: making handles must not need the declaration machinery
// (this file fails to link when it does).
#include "core/reflection/ObjectHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Lifecycle.h"

namespace {

class Thing : public core::PlainObject {};
class Piece : public engine::Component {};

class ObjectHandleHeaderTest : public engine::testing::EngineFixture {};

TEST_F(ObjectHandleHeaderTest, PlainObjectsAreSharedAndComponentsWeak) {
    std::weak_ptr<Thing> watch;
    core::ObjectHandle plain;
    {
        auto thing = std::make_shared<Thing>();
        watch = thing;
        plain = core::ObjectHandle(thing.get());  // through the owning shared pointer
        EXPECT_EQ(plain, core::ObjectHandle(thing));
    }
    EXPECT_FALSE(watch.expired());  // the handle keeps it alive
    EXPECT_NE(plain.As<Thing>(), nullptr);
    EXPECT_EQ(plain.Class(), nullptr);  // declares nothing

    Thing unowned;
    EXPECT_THROW(core::ObjectHandle{&unowned}, std::logic_error);

    auto& piece = engine::GameObject::Create("P").AddComponent<Piece>();
    const core::ObjectHandle weak(&piece);
    const engine::Object* asObject = &piece;
    EXPECT_EQ(weak, core::ObjectHandle(const_cast<engine::Object*>(asObject)));
    EXPECT_TRUE(weak.IsEngineObject());
    engine::Lifecycle::DestroyImmediate(piece.GetGameObject());
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.As<Piece>(), nullptr);
    EXPECT_EQ(weak.ToString(), "null");
}

}  // namespace
