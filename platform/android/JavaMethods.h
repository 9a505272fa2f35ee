#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/android/JavaValue.h"

namespace platform::android {

namespace detail {

template <typename F>
struct FunctionShape : FunctionShape<decltype(&F::operator())> {};
template <typename R, typename... A>
struct FunctionShape<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <typename C, typename R, typename... A>
struct FunctionShape<R (C::*)(A...) const> : FunctionShape<R (*)(A...)> {};
template <typename C, typename R, typename... A>
struct FunctionShape<R (C::*)(A...)> : FunctionShape<R (*)(A...)> {};

template <typename R, typename F>
JavaValue Answer(F& f, auto&&... args) {
    if constexpr (std::is_void_v<R>) {
        f(std::forward<decltype(args)>(args)...);
        return JavaValue();
    } else {
        return JavaConvert<std::decay_t<R>>::To(f(std::forward<decltype(args)>(args)...));
    }
}

}  // namespace detail

// Java methods by name, each name with its overloads, as a stand-in or a
// proxy answers them. A method is either a function of typed parameters,
//     methods.Add("HapticFeedback", [](int mode) { return true; });
// which answers only calls whose arguments have exactly those Java types, or
// a function of the raw arguments that answers any call of its name:
//     methods.Add("log", [](const JavaArgs& args) -> JavaValue { ... });
// Overloads are tried in the order they were added.
class JavaMethods {
public:
    struct Overload {
        std::function<bool(const JavaArgs&)> accepts;  // empty: any arguments
        std::string returns;                             // the result's descriptor; empty: not declared
        std::function<JavaValue(const JavaArgs&)> call;
    };

    template <typename F>
    void Add(std::string name, F f) {
        Overload o;
        if constexpr (std::is_invocable_v<F&, const JavaArgs&>) {
            using R = std::invoke_result_t<F&, const JavaArgs&>;
            o.returns = ReturnDescriptor<R>();
            if (o.returns == "V") o.returns.clear();  // a raw method may answer anything
            o.call = [f = std::move(f)](const JavaArgs& args) mutable { return detail::Answer<R>(f, args); };
        } else {
            using Shape = detail::FunctionShape<F>;
            using R = typename Shape::Result;
            using Params = typename Shape::Args;
            constexpr auto n = std::tuple_size_v<Params>;
            o.accepts = [](const JavaArgs& args) {
                return args.size() == n && [&]<std::size_t... I>(std::index_sequence<I...>) {
                    return (JavaConvert<std::tuple_element_t<I, Params>>::Matches(args[I]) && ...);
                }(std::make_index_sequence<n>());
            };
            o.returns = ReturnDescriptor<R>();
            o.call = [f = std::move(f)](const JavaArgs& args) mutable {
                return [&]<std::size_t... I>(std::index_sequence<I...>) {
                    return detail::Answer<R>(f, JavaConvert<std::tuple_element_t<I, Params>>::From(args[I])...);
                }(std::make_index_sequence<n>());
            };
        }
        byName_[std::move(name)].push_back(std::move(o));
    }

    // The first overload of `name` that takes `args` and gives `returns`
    // (empty: any result), or null.
    const Overload* Find(std::string_view name, const JavaArgs& args, std::string_view returns) const;
    bool Has(std::string_view name) const { return byName_.find(name) != byName_.end(); }

private:
    std::map<std::string, std::vector<Overload>, std::less<>> byName_;
};

}  // namespace platform::android
