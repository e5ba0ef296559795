#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

// One declared field: its name as files spell it and the member it maps to.
template <class T, class M>
struct FieldInfo {
    using Owner = T;
    using Member = M;
    std::string_view name;
    M T::*member;
};

template <class T, class M>
constexpr FieldInfo<T, M> Field(std::string_view name, M T::*member) {
    return {name, member};
}

// A type declares its fields once, in declared order, and every reader and writer (scene
// files, templates, tables, save forms) goes through that one list. Either as a member
//
//     static constexpr auto DeclaredFields() {
//         return std::make_tuple(engine::Field("speed", &Mover::speed), ...);
//     }
//
// (a derived type starts with std::tuple_cat(Base::DeclaredFields(), ...)), or, for a type
// it cannot change, as a free function found next to the type:
//
//     constexpr auto DescribeFields(const Vector3*) { return std::make_tuple(...); }
template <class T>
concept HasMemberFields = requires {
    T::DeclaredFields();
};
template <class T>
concept HasFreeFields = requires(const T* p) {
    DescribeFields(p);
};
template <class T>
concept HasFields = HasMemberFields<T> || HasFreeFields<T>;

template <HasFields T>
constexpr auto FieldsOf() {
    if constexpr (HasMemberFields<T>)
        return T::DeclaredFields();
    else
        return DescribeFields(static_cast<const T*>(nullptr));
}

// Calls visit(name, member) for each declared field of `object`, in declared order.
template <HasFields T, class Visitor>
void ForEachField(T& object, Visitor&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, object.*(field.member)), ...); },
               FieldsOf<std::remove_const_t<T>>());
}

// The same over two objects of one type, for copies.
template <HasFields T, class Visitor>
void ForEachFieldPair(T& target, const T& source, Visitor&& visit) {
    std::apply(
        [&](const auto&... field) {
            (visit(field.name, target.*(field.member), source.*(field.member)), ...);
        },
        FieldsOf<T>());
}

template <class M>
inline constexpr bool IsVector = false;
template <class U, class A>
inline constexpr bool IsVector<std::vector<U, A>> = true;

template <HasFields T>
constexpr size_t FieldCount() {
    return std::tuple_size_v<decltype(FieldsOf<T>())>;
}

}  // namespace engine
