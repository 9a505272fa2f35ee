#pragma once
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// Records: plain structs that list their fields once, in declared order, so
// that JSON, the save files and the CSV tables all read and write them the
// same way.
//
//     struct WordLine {
//         int Start = 0;
//         std::string Word;
//         QM_FIELDS(WordLine, Start, Word)
//     };
//
// QM_FIELDS is short for a hand-written list, which is the form to use when a
// stored name differs from the member's:
//
//     static constexpr auto Fields() {
//         return std::tuple{engine::Field("start", &WordLine::Start),
//                           engine::Field("word", &WordLine::Word)};
//     }
//
// A derived record lists its base's fields first:
//     return std::tuple_cat(Base::Fields(), std::tuple{engine::Field(...)});

namespace engine {

// One declared field: its stored name and the member it names.
template <typename Owner, typename Member>
struct FieldInfo {
    std::string_view name;
    Member Owner::*member;
};

template <typename Owner, typename Member>
constexpr FieldInfo<Owner, Member> Field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

template <typename T>
concept Record = requires { T::Fields(); } && std::is_class_v<T>;

// Calls fn(name, member) for each declared field of `record`, in order; the
// member is a reference of the record's constness.
template <Record T, typename Fn>
void ForEachField(T& record, Fn&& fn) {
    std::apply([&](const auto&... field) { (fn(field.name, record.*(field.member)), ...); }, T::Fields());
}

template <Record T, typename Fn>
void ForEachField(const T& record, Fn&& fn) {
    std::apply([&](const auto&... field) { (fn(field.name, record.*(field.member)), ...); }, T::Fields());
}

template <Record T>
constexpr std::size_t FieldCount() {
    return std::tuple_size_v<decltype(T::Fields())>;
}

}  // namespace engine

// QM_FIELDS(Type, a, b, ...): declares Fields() with each member under its own
// name. Up to 256 fields.
#define QM_FIELDS(Type, ...) \
    static constexpr auto Fields() { return std::tuple{QM_FIELDS_FOR_EACH_(QM_FIELD_, Type, __VA_ARGS__)}; }

#define QM_FIELD_(Type, name) ::engine::Field(#name, &Type::name),

// __VA_OPT__ recursion: each QM_FIELDS_EXPAND_ level rescans the list, so the
// helper below may re-enter itself once per field.
#define QM_FIELDS_PARENS_ ()
#define QM_FIELDS_EXPAND_(...) QM_FIELDS_EXPAND4_(QM_FIELDS_EXPAND4_(QM_FIELDS_EXPAND4_(QM_FIELDS_EXPAND4_(__VA_ARGS__))))
#define QM_FIELDS_EXPAND4_(...) QM_FIELDS_EXPAND3_(QM_FIELDS_EXPAND3_(QM_FIELDS_EXPAND3_(QM_FIELDS_EXPAND3_(__VA_ARGS__))))
#define QM_FIELDS_EXPAND3_(...) QM_FIELDS_EXPAND2_(QM_FIELDS_EXPAND2_(QM_FIELDS_EXPAND2_(QM_FIELDS_EXPAND2_(__VA_ARGS__))))
#define QM_FIELDS_EXPAND2_(...) QM_FIELDS_EXPAND1_(QM_FIELDS_EXPAND1_(QM_FIELDS_EXPAND1_(QM_FIELDS_EXPAND1_(__VA_ARGS__))))
#define QM_FIELDS_EXPAND1_(...) __VA_ARGS__
#define QM_FIELDS_FOR_EACH_(macro, ctx, ...) __VA_OPT__(QM_FIELDS_EXPAND_(QM_FIELDS_HELPER_(macro, ctx, __VA_ARGS__)))
#define QM_FIELDS_HELPER_(macro, ctx, a1, ...) \
    macro(ctx, a1) __VA_OPT__(QM_FIELDS_AGAIN_ QM_FIELDS_PARENS_(macro, ctx, __VA_ARGS__))
#define QM_FIELDS_AGAIN_() QM_FIELDS_HELPER_
