#pragma once

#include "engine/java/Java.h"

#include <optional>

// The road over JNI, open once a JVM has loaded the library.
namespace engine::java {

bool hasJvm();

/// Empty when the class or the method is missing. A method that throws is logged and gives `fallback`.
std::optional<Value> callInJvm(const Method& method, const Arguments& arguments, const Value& fallback);

} // namespace engine::java
