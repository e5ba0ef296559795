/*
 * Supplies the sample types the reflection tests work on, one for each way of declaring
 * properties: a record that lists its fields, a plain class hierarchy that declares its own, and
 * an engine component declared by a separate function. Bird overlaps with Animal so that lookup
 * order and run-time class can be told apart.
 */
#pragma once

#include <memory>
#include <string>

#include "core/reflection/Reflection.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace reflection_test {

enum class Mood { Calm, Angry };
// The enumerators are listed a second time here to give them their texts, so a new one has to be
// added in both places.
ENGINE_ENUM(Mood, Calm, Angry)

// A record: its declared fields are its properties.
struct Stats {
    int32_t speed = 0;
    std::string label;
    // The names given here are the property names that lookups such as "Stats.speed" must match
    // exactly.
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("speed", &Stats::speed),
                               engine::Field("label", &Stats::label));
    }
};

// A plain reflected base and a derived class that adds and shadows properties.
class Animal : public core::PlainObject {
public:
    // The macro supplies the builder p used in the body. Name has a getter and a setter, while
    // Legs is read-only and refuses writes.
    DECLARE_PROPERTIES(Animal) {
        CORE_PROPERTY(Name);
        CORE_READONLY_PROPERTY(Legs);
        p.Method("Grow", &Animal::Grow);
    }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    virtual int32_t Legs() const { return 4; }
    void Grow() { ++age; }

    int32_t age = 0;

private:
    std::string name_;
};

class Bird : public Animal {
public:
    // Naming Animal as the base makes its properties and methods reachable from Bird. Legs is
    // declared again so that Bird's own entry hides the inherited one.
    DECLARE_PROPERTIES(Bird, Animal) {
        CORE_READONLY_PROPERTY(Legs);
        CORE_PROPERTY(Mood);
        CORE_PROPERTY(Position);
        CORE_PROPERTY(Stats);
        CORE_PROPERTY(Friend);
        p.Field("wingspan", &Bird::wingspan);
    }

    int32_t Legs() const override { return 2; }
    // Inside Bird the method name Mood hides the enumeration, so the type has to be written with
    // its namespace. Stats below needs the same.
    reflection_test::Mood Mood() const { return mood_; }
    void SetMood(reflection_test::Mood mood) { mood_ = mood; }
    engine::Vector3 Position() const { return position_; }
    void SetPosition(engine::Vector3 position) { position_ = position; }
    std::shared_ptr<reflection_test::Stats> Stats() const { return stats_; }
    void SetStats(std::shared_ptr<reflection_test::Stats> stats) { stats_ = std::move(stats); }
    std::shared_ptr<Animal> Friend() const { return friend_; }
    void SetFriend(std::shared_ptr<Animal> animal) { friend_ = std::move(animal); }

    // Wider than the Int32 values the tests write to it, so that such writes exercise widening.
    int64_t wingspan = 0;

private:
    reflection_test::Mood mood_ = reflection_test::Mood::Calm;
    engine::Vector3 position_;
    std::shared_ptr<reflection_test::Stats> stats_;
    std::shared_ptr<Animal> friend_;
};

// An engine component declared from outside, as engine widgets are.
class Lamp : public engine::Component {
public:
    bool lit = false;
    float brightness = 0;
};

// Must be called before Lamp's properties are looked up; repeated calls have no further effect.
void DeclareLamp();

}  // namespace reflection_test
