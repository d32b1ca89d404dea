#pragma once
// The address of the app maker's privacy-policy page, opened by the main menu's privacy button.
//
// A setting, not part of the game: the default is a placeholder until the maker's real page is
// known, and whoever hosts the library (the desktop runner's --privacy-url) may replace it at start.
// Only web addresses are taken, since the page is handed to the platform's open-URL service.
#include <string>

constexpr const char* DefaultPrivacyPolicyUrl = "https://larkwoodplay.example/privacy";

const std::string& privacyPolicyUrl();
// False (one error line, the address unchanged) unless `url` starts with https:// or http://.
bool setPrivacyPolicyUrl(const std::string& url);
