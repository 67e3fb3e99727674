#pragma once

#include <string>

namespace engine {

/// The longest address that a page may name, written out: a longer link, picture or sheet is left out, so that what
/// the page keeps of its addresses is bounded by what it holds of them.
constexpr std::size_t maxAddressBytes = 2048;

/// The address that `reference` stands for on the page at `base`; empty when it makes none, or when either is longer
/// than an address may be.
std::string resolveAddress(const std::string& base, std::string reference);

/// Whether it is a web address whose host is `domain` or lies under it.
bool isWithinDomain(const std::string& url, const std::string& domain);

/// What follows the "#", and what comes before it.
std::string fragmentOf(const std::string& url);
std::string withoutFragment(const std::string& url);

} // namespace engine
