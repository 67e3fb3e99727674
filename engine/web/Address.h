#pragma once

#include <string>

namespace engine {

/// The address that `reference` stands for on the page at `base`; empty when it makes none.
std::string resolveAddress(const std::string& base, std::string reference);

/// Whether it is a web address whose host is `domain` or lies under it.
bool isWithinDomain(const std::string& url, const std::string& domain);

/// What follows the "#", and what comes before it.
std::string fragmentOf(const std::string& url);
std::string withoutFragment(const std::string& url);

} // namespace engine
