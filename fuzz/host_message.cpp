// The host layer's incoming message, from raw bytes through the native entry's handling.
//
// Each input is delivered twice: as the UTF-8 text the desktop host hands over, and as the UTF-16
// code units a JVM would hand the native entry (lone surrogates included), converted the way that
// entry converts them.
// Beyond "no crash", every delivery must keep the bridge's promise: it writes only the keys the
// host may set, with values that fit the report, sends nothing but one "hideAd" and only for a
// banner report, and an undecodable text gives exactly one error line and no other effect.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/host/desktop_backend.h"
#include "engine/host/utf16.h"
#include "platform/ndk_helper.h"
#include "tests/drive/event_log.h"

namespace {

const char* const HideAd = R"({"calling_method_name":"hideAd"})";

struct Harness {
    engine::Context context{options()};
    drive::EventLog events{context.trace};
    std::set<std::string> bridgeKeys{"adData", "scaleY", "unityAdLoaded", "interstitialCanShow"};
    int devNull = ::open("/dev/null", O_WRONLY);

    Harness() {
        for (int group : {10, 20, 30})
            for (int code = group; code < group + 4; ++code) bridgeKeys.insert("video" + std::to_string(code) + "Viewed");
        context.store.close();  // in memory: a synced disk write per report would be all we measure
        context.host.setBackend(std::make_shared<engine::DesktopBackend>([](const std::string&, const std::string&) {}));
    }
    static engine::Options options() {
        engine::Options o;
        o.silentErrors = true;
        o.assetRoots = {"/nonexistent"};
        return o;
    }
};

Harness* harness = nullptr;

[[noreturn]] void broken(const std::string& what, const std::string& text) {
    std::fprintf(stderr, "host message property broken: %s\n  message: %s\n", what.c_str(), text.c_str());
    std::abort();
}

std::string value(const engine::Event& e) { return e.text("value"); }

void deliverAndCheck(const std::string& text) {
    Harness& h = *harness;
    h.events.clear();
    // The bridge's error line goes straight to standard error; keep the terminal readable, but
    // only for the call, so a sanitizer's report still reaches it.
    std::fflush(stderr);
    int saved = ::dup(2);
    ::dup2(h.devNull, 2);
    deliverHostMessage(h.context, text);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);

    std::vector<engine::Event> writes = h.events.events("store");
    std::vector<engine::Event> sent = h.events.events("host-out");
    std::vector<engine::Event> errors = h.events.events("error");

    if (errors.size() > 1) broken("more than one error line", text);
    if (!errors.empty()) {
        if (errors[0].text("text").find('\n') != std::string::npos) broken("an error of more than one line", text);
        if (!writes.empty() || !sent.empty()) broken("an undecodable message had an effect", text);
    }
    if (sent.size() > 1) broken("more than one reply", text);
    if (!sent.empty() && sent[0].text("text") != HideAd) broken("a reply other than hideAd: " + sent[0].text("text"), text);

    bool banner = false;
    for (const engine::Event& w : writes) {
        const std::string key = w.text("key");
        if (!h.bridgeKeys.count(key)) broken("wrote a key the host may not set: " + key, text);
        if (key == "adData") banner = true;
        if (key == "scaleY" && value(w) != "true") broken("scaleY written other than true", text);
        if (key.rfind("video", 0) == 0 && value(w) != "true") broken(key + " written other than true", text);
    }
    if (banner != !sent.empty()) broken("hideAd must answer a banner report, and only that", text);
    if (banner && writes.size() > 2) broken("a banner report wrote more than adData and scaleY", text);
    if (writes.size() == 2 && writes[0].text("key") == "unityAdLoaded") {
        const bool loaded = value(writes[0]) == "true";
        if (writes[1].text("key") != "interstitialCanShow" || value(writes[1]) != (loaded ? "0" : "1"))
            broken("a rewarded-video report wrote an inconsistent pair", text);
    }
    if (!banner && writes.size() == 1 && writes[0].text("key").rfind("video", 0) != 0)
        broken("a lone write that is not a video flag", text);
    if (writes.size() > 2) broken("one message wrote more than two keys", text);
}

// The string a Java host would hold for these bytes: UTF-8 read loosely, so that text seeds mean
// the same on both paths, with the three-byte form of a surrogate giving that lone code unit (a
// Java string may hold one) and any other byte that is not UTF-8 taken as a Latin-1 character.
std::u16string javaUnits(const uint8_t* s, size_t n) {
    std::u16string units;
    for (size_t i = 0; i < n;) {
        const uint8_t b = s[i];
        auto tail = [&](size_t k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
        if (b >= 0xC2 && b < 0xE0 && tail(1)) {
            units += char16_t(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b < 0xF0 && tail(1) && tail(2)) {
            units += char16_t(((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
            i += 3;
        } else if (b >= 0xF0 && b < 0xF5 && tail(1) && tail(2) && tail(3)) {
            char32_t c = ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
            if (c >= 0x10000) {
                units += char16_t(0xD800 + ((c - 0x10000) >> 10));
                units += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                units += char16_t(c);
            }
            i += 4;
        } else {
            units += char16_t(b);
            ++i;
        }
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    harness = new Harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    deliverAndCheck(bytes);
    const std::u16string units = javaUnits(data, size);
    deliverAndCheck(engine::utf8FromUtf16(units.data(), units.size()));
    return 0;
}
