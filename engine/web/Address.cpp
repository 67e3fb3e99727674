#include "engine/web/Address.h"

#include "engine/net/Http.h"

#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

bool namesScheme(const std::string& reference)
{
    const std::size_t end = reference.find_first_of(":/?#");
    return end != reference.npos && reference[end] == ':';
}

} // namespace

std::string resolveAddress(const std::string& base, std::string reference)
{
    constexpr char blanks[] = " \t\r\n";
    reference.erase(reference.find_last_not_of(blanks) + 1).erase(0, reference.find_first_not_of(blanks));
    if (reference.empty() || reference.starts_with('#'))
        return withoutFragment(base) + reference;
    if (namesScheme(reference) && !isWebAddress(reference))
        return reference;

    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(url.get(), CURLUPART_URL, withoutFragment(base).c_str(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK ||
        curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
        return {};
    return std::unique_ptr<char, decltype(&curl_free)>(text, curl_free).get();
}

std::string fragmentOf(const std::string& url)
{
    const std::size_t mark = url.find('#');
    return mark == url.npos ? "" : url.substr(mark + 1);
}

std::string withoutFragment(const std::string& url)
{
    return url.substr(0, url.find('#'));
}

} // namespace engine
