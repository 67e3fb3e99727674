#pragma once

#include <string>

namespace fair {

/// Hands analytics events to the Java part.
class TolmiAnalytics {
public:
    TolmiAnalytics() = delete;

    /// Every screen logs its class name when it is created.
    static void logScreen(const std::string& name);
    static void logAction(const std::string& category, const std::string& action);
    static void logEvent(const std::string& name);
    /// Adds a value to the bundle that the Java part keeps for events.
    static void addEvent(const std::string& key, const std::string& value);
    static void addEvent(const std::string& key, int value);
};

} // namespace fair
