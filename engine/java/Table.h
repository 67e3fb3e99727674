#pragma once

#include "engine/java/Java.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace engine::java {

/// Static Java methods written in C++, for a process without a JVM. They answer for as long as the table lives;
/// where two tables define a method, the newer one answers.
class Table {
public:
    Table();
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    /// The descriptor follows from the parameters and the result of `body`.
    template <class Body>
    void define(const std::string& classPath, const std::string& name, Body body)
    {
        defineTyped(classPath, name, std::function(std::move(body)));
    }

    /// Empty when no table has the method.
    static std::optional<Value> call(const Method& method, const Arguments& arguments);

private:
    template <class Result, class... Types>
    void defineTyped(const std::string& classPath, const std::string& name, std::function<Result(Types...)> body)
    {
        const Method method(classPath, name, {defaultValue<Types>()...}, defaultValue<Result>());
        methods_[method.signature()] = [body](const Arguments& arguments) {
            return apply(body, arguments, std::index_sequence_for<Types...>{});
        };
    }

    template <class Result, class... Types, std::size_t... index>
    static Value apply(const std::function<Result(Types...)>& body, [[maybe_unused]] const Arguments& arguments,
                       std::index_sequence<index...>)
    {
        const auto run = [&] { return body(std::get<std::remove_cvref_t<Types>>(arguments[index])...); };
        if constexpr (std::is_void_v<Result>) {
            run();
            return {};
        } else {
            return run();
        }
    }

    std::map<std::string, std::function<Value(const Arguments&)>> methods_;
};

} // namespace engine::java
