#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// Calls of static Java methods. They go to the JVM that loaded the library, or else to a `Table`. Main thread only.
namespace engine::java {

/// An argument or a result: void, boolean, int, float or String (in UTF-8).
using Value = std::variant<std::monostate, bool, int, float, std::string>;
using Arguments = std::vector<Value>;

/// What a static method is looked up by.
struct Method {
    /// The descriptor is made from the types of the values.
    Method(std::string classPath, std::string name, const Arguments& arguments, const Value& result);

    /// As in "org/example/Device.isTablet()Z".
    std::string signature() const { return classPath + '.' + name + descriptor; }

    std::string classPath;
    std::string name;
    std::string descriptor;
};

/// Nothing, false, 0 or the empty text.
template <class T>
Value defaultValue()
{
    if constexpr (std::is_void_v<T>)
        return {};
    else
        return std::remove_cvref_t<T>{};
}

/// The result has the type of `fallback`, which stands in when the method is missing or throws. Both are logged.
Value invoke(const char* classPath, const char* name, const Arguments& arguments, Value fallback);

/// `callStatic<bool>("org/example/Device", "hasFeature", "camera")`. The method is looked up anew each time.
template <class Result = void, class... Types>
Result callStatic(const char* classPath, const char* name, const Types&... arguments)
{
    [[maybe_unused]] Value result = invoke(classPath, name, {Value(arguments)...}, defaultValue<Result>());
    if constexpr (!std::is_void_v<Result>)
        return std::get<Result>(std::move(result));
}

} // namespace engine::java
