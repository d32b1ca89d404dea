/*
 * Cuts the address into scheme, host and optional port and refuses it at the first part that does
 * not fit.
 */
#include "desktop/web_address.h"

#include <cctype>

namespace desktop {

bool isWebAddress(const std::string& url) {
    const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    const size_t end = url.find_first_of("/?#", scheme.size());
    const std::string authority = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    const size_t colon = authority.find(':');
    // Without a colon this takes the whole authority. A user name before '@' fails the character
    // test below.
    const std::string host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '-' && c != '.') return false;
    if (colon == std::string::npos) return true;
    const std::string port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (unsigned char c : port)
        if (!std::isdigit(c)) return false;
    return true;
}

}  // namespace desktop
