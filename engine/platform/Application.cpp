/*
 * Keeps the current application and the host's callbacks, and routes requests for links and
 * message boxes to those callbacks or, where one is empty, to the log.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <strings.h>

namespace engine {
namespace {

Application* currentApplication = nullptr;

// Takes the mailto prefix in either case, and refuses an address holding a control character such
// as a line break.
bool isSafeLink(const std::string& url)
{
    const bool isMail = strncasecmp(url.c_str(), "mailto:", 7) == 0;
    return (isMail || isWebAddress(url)) && std::ranges::none_of(url, [](unsigned char c) { return std::iscntrl(c); });
}

} // namespace

Application::Application()
{
    currentApplication = this;
}

Application::~Application()
{
    // An older instance that dies must not clear a newer one's entry.
    if (currentApplication == this)
        currentApplication = nullptr;
}

Application* Application::current()
{
    return currentApplication;
}

Desktop& desktop()
{
    static Desktop instance;
    return instance;
}

std::string applicationVersion()
{
    return readFile("version").value_or("");
}

bool openLink(const std::string& url)
{
    // The order matters: the address is checked before the host sees it, and an empty function
    // would throw when called.
    if (isSafeLink(url) && desktop().openLink && desktop().openLink(url))
        return true;
    logLine("The link %s was not opened", url.c_str());
    return false;
}

void showMessageBox(const std::string& title, const std::string& text)
{
    if (desktop().showMessage)
        desktop().showMessage(title, text);
    else
        logLine("%s: %s", title.c_str(), text.c_str());
}

} // namespace engine
