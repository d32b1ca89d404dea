#pragma once
// The one kind of address the runner takes for a web page and hands to the desktop's browser
// (which opens it through a command): https, a host, and printable ASCII only.
#include <string>

namespace desktop {

// "https://HOST[:PORT][/...]": HOST of letters, digits, '-' and '.', the rest printable ASCII
// without spaces. False for anything else (no host, control characters, bytes beyond ASCII).
bool isWebAddress(const std::string& url);

}  // namespace desktop
