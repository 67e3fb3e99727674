/*
 * Passes each call straight on to a static method of the Firebase wrapper in the Java part and
 * keeps nothing here.
 */
#include "library/ads/TolmiAnalytics.h"

#include "engine/java/Java.h"
#include "library/JavaClasses.h"

namespace fair {

using engine::java::callStatic;

void TolmiAnalytics::logScreen(const std::string& name)
{
    callStatic(javaClass::firebase, "logScreen", name);
}

void TolmiAnalytics::logAction(const std::string& category, const std::string& action)
{
    callStatic(javaClass::firebase, "logEvent", category, action);
}

void TolmiAnalytics::logEvent(const std::string& name)
{
    callStatic(javaClass::firebase, "logCustom", name);
}

void TolmiAnalytics::addEvent(const std::string& key, const std::string& value)
{
    callStatic(javaClass::firebase, "addToBundle", key, value);
}

void TolmiAnalytics::addEvent(const std::string& key, int value)
{
    // The number is handed over as an int, not as text, under the same method name as the text
    // overload uses.
    callStatic(javaClass::firebase, "addToBundle", key, value);
}

} // namespace fair
