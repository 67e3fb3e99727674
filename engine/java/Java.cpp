#include "engine/java/Java.h"

#include "engine/base/Log.h"
#include "engine/java/Jvm.h"
#include "engine/java/Table.h"

namespace engine::java {
namespace {

const char* typeCode(const Value& value)
{
    constexpr const char* codes[] = {"V", "Z", "I", "F", "Ljava/lang/String;"};
    static_assert(std::size(codes) == std::variant_size_v<Value>);
    return codes[value.index()];
}

} // namespace

Method::Method(std::string classPath, std::string name, const Arguments& arguments, const Value& result)
    : classPath(std::move(classPath)), name(std::move(name)), descriptor(1, '(')
{
    for (const Value& argument : arguments)
        descriptor += typeCode(argument);
    descriptor += ')';
    descriptor += typeCode(result);
}

Value invoke(const char* classPath, const char* name, const Arguments& arguments, Value fallback)
{
    const Method method(classPath, name, arguments, fallback);
    const auto result = hasJvm() ? callInJvm(method, arguments, fallback) : Table::call(method, arguments);
    if (!result)
        logMissing("Java method", method.signature());
    return result.value_or(std::move(fallback));
}

} // namespace engine::java
