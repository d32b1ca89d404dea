/*
 * Keeps one privacy-page address for the whole program and replaces it only when the new text
 * passes a simple check.
 */
#include "shell/privacy_policy.h"


#include "engine/core/log.h"
#include "engine/engine.h"

namespace {

std::string& current() {
    static std::string url = DefaultPrivacyPolicyUrl;
    return url;
}

bool startsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the very start.
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

const std::string& privacyPolicyUrl() { return current(); }

bool setPrivacyPolicyUrl(const std::string& url) {
    const bool web = (startsWith(url, "https://") || startsWith(url, "http://")) &&
                     url.find_first_of(" \t\r\n") == std::string::npos;
    if (!web) {
        const std::string line = "privacy policy: \"" + url + "\" is not a web address; keeping " + current();
        if (engine::hasContext()) engine::get().trace.error(line);
        else engine::logLine(line);
        return false;
    }
    current() = url;
    return true;
}
