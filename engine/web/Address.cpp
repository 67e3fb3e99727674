#include "engine/web/Address.h"

#include "engine/net/Http.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace engine {
namespace {

bool namesScheme(const std::string& reference)
{
    const std::size_t end = reference.find_first_of(":/?#");
    return end != reference.npos && reference[end] == ':';
}

/// An address as the library that will load it understands it.
class ParsedUrl {
public:
    /// A relative address counts from the one before it.
    bool follow(const std::string& url) { return curl_url_set(url_.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK; }

    /// Empty when there is none.
    std::string part(CURLUPart which) const
    {
        char* text = nullptr;
        if (curl_url_get(url_.get(), which, &text, 0) != CURLUE_OK)
            return {};
        return std::unique_ptr<char, decltype(&curl_free)>(text, curl_free).get();
    }

private:
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url_{curl_url(), curl_url_cleanup};
};

std::string lowerCase(std::string text)
{
    for (char& letter : text)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return text;
}

} // namespace

std::string resolveAddress(const std::string& base, std::string reference)
{
    constexpr char blanks[] = " \t\r\n";
    reference.erase(reference.find_last_not_of(blanks) + 1).erase(0, reference.find_first_not_of(blanks));
    // The library that parses an address takes tens of milliseconds over megabytes, with nothing to stop it, and every
    // link of a page counts from its base.
    if (base.size() > maxAddressBytes || reference.size() > maxAddressBytes)
        return "";
    if (reference.empty() || reference.starts_with('#'))
        return withoutFragment(base) + reference;
    if (namesScheme(reference) && !isWebAddress(reference))
        return reference;

    ParsedUrl url;
    return url.follow(withoutFragment(base)) && url.follow(reference) ? url.part(CURLUPART_URL) : "";
}

bool isWithinDomain(const std::string& url, const std::string& domain)
{
    ParsedUrl parsed;
    return isWebAddress(url) && parsed.follow(url) &&
           lowerCase("." + parsed.part(CURLUPART_HOST)).ends_with(lowerCase("." + domain));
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
