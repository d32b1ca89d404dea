#include "platform/ndk_helper.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/host/host_calls.h"
#include "engine/values/value.h"
#include "platform/bridge_log.h"
#include "platform/host_names.h"
#include "shell/banner_height.h"
#include "shell/keys.h"

namespace {

const char* const NameMember = "calling_method_name";
const char* const ParamsMember = "calling_method_params";

// atoi's grammar (leading white space, optional sign, digits up to the first other character, no
// digits gives 0), but a value outside the int range saturates instead of being undefined.
int clampedAtoi(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;   // already out of range
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The integer code a host report carries as the string member "bundleid"; false when it has none.
bool bundleCode(json_t* params, int* code) {
    if (!json_is_object(params)) return false;
    json_t* bundle = json_object_get(params, "bundleid");
    if (!json_is_string(bundle)) return false;
    *code = clampedAtoi(json_string_value(bundle));
    return true;
}

// Jansson quotes the text near a decoding error, and that text may hold line breaks or other
// control characters; escaped, the error stays the one line the host's developers look for.
std::string oneLine(const char* text) {
    std::string out;
    for (const char* c = text; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u == '\n') out += "\\n";
        else if (u == '\r') out += "\\r";
        else if (u < 0x20 || u == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        } else {
            out += *c;
        }
    }
    return out;
}

void rewardedVideoReport(engine::Store& store, int code) {
    if (code == 0) {
        keys::unityAdLoaded.set(store, true);
        keys::interstitialCanShow.set(store, 0);
    } else if (code == 5) {
        keys::unityAdLoaded.set(store, false);
        keys::interstitialCanShow.set(store, 1);
    } else if (keys::isVideoCode(code)) {
        keys::videoViewed(code).set(store, true);
    }
}

// Kept to what can be on screen before it is stored: the screens read it back for their squeeze,
// and a height past the screen (or below 0) would flip or stretch them.
void bannerReport(engine::Context& context, int reported) {
    const int height = bannerRoom::onScreen(reported, bannerRoom::publishedScreenPixels());
    keys::adData.set(context.store, height);
    if (height >= 1) keys::scaleY.set(context.store, true);
    sendToHost(context, "hideAd", nullptr);
}

}  // namespace

std::vector<NDKCallbackNode> NDKHelper::selectorList;

void NDKHelper::AddSelector(const std::string& groupName, const std::string& name,
                            NDKCallbackNode::Selector selector, engine::Node* target) {
    selectorList.emplace_back(selector, name, groupName, target);
}

void NDKHelper::RemoveSelectorsInGroup(const std::string& groupName) {
    size_t i = 0;
    while (i < selectorList.size()) {
        if (selectorList[i].getGroup() == groupName)
            RemoveAtIndex(i);   // the last entry moved here: look at this index again
        else
            ++i;
    }
}

void NDKHelper::RemoveAtIndex(size_t index) {
    if (index >= selectorList.size()) return;
    if (index + 1 != selectorList.size()) selectorList[index] = std::move(selectorList.back());
    selectorList.pop_back();
}

json_t* NDKHelper::GetJsonFromObject(engine::Value* value) {
    if (!value) return nullptr;
    switch (value->kind()) {
        case engine::Value::Kind::Dictionary: {
            json_t* object = json_object();
            for (const auto& member : value->members())
                if (json_t* converted = GetJsonFromObject(member.second.get()))
                    json_object_setn_new(object, member.first.data(), member.first.size(), converted);
            return object;
        }
        case engine::Value::Kind::Array: {
            json_t* array = json_array();
            for (const auto& element : value->elements())
                if (json_t* converted = GetJsonFromObject(element.get())) json_array_append_new(array, converted);
            return array;
        }
        case engine::Value::Kind::Text: {
            json_t* text = json_stringn(value->text().data(), value->text().size());
            if (!text) engine::get().trace.error("bridge: a parameter text is not UTF-8 and was left out");
            return text;
        }
        default:
            return nullptr;
    }
}

void NDKHelper::HandleMessage(engine::Context& context, json_t* methodName, json_t* methodParams) {
    if (!json_is_string(methodName)) return;
    const std::string name(json_string_value(methodName), json_string_length(methodName));
    int code = 0;
    if (name == "returnFromUnity") {
        if (bundleCode(methodParams, &code)) rewardedVideoReport(context.store, code);
    } else if (name == "returnFromBanner") {
        if (bundleCode(methodParams, &code)) bannerReport(context, code);
    }
}

extern "C" void SendMessageWithParams(const std::string& methodName, engine::Value* methodParams) {
    sendToHost(engine::get(), methodName, methodParams);
}

void sendToHost(engine::Context& context, const std::string& methodName, engine::Value* methodParams) {
    if (methodName.empty()) return;
    json_t* name = json_stringn(methodName.data(), methodName.size());
    if (!name) {
        context.trace.error("bridge: message name is not UTF-8; not sent");
        return;
    }
    json_t* envelope = json_object();
    json_object_set_new(envelope, NameMember, name);
    if (methodParams)
        if (json_t* params = NDKHelper::GetJsonFromObject(methodParams))
            json_object_set_new(envelope, ParamsMember, params);

    // Without the host's class or method the message is dropped, and the trace shows nothing sent.
    engine::HostBackend* backend = context.host.backend();
    if (backend && backend->findStatic(host::MessageClass, host::MessageMethod, engine::OneStringSignature)) {
        if (char* text = json_dumps(envelope, JSON_COMPACT | JSON_ENSURE_ASCII)) {
            context.trace.report("host-out", {engine::Field::str("text", text)});
            if (!backend->callStatic(host::MessageClass, host::MessageMethod, engine::OneStringSignature, text))
                context.trace.error(engine::thrownLine(host::MessageMethod));
            std::free(text);
        }
    }
    json_decref(envelope);
}

void deliverHostMessage(engine::Context& context, const std::string& text) {
    context.trace.report("host-in", {engine::Field::str("text", text)});
    json_error_t error;
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
    if (!root) {
        // The host layer's developers know this line; it goes to the log as it stands (unless the
        // game is quiet, or the host sends the same broken text over and over).
        const std::string line = "error: on line " + std::to_string(error.line) + ": " + oneLine(error.text);
        bridgeLog::error(line, context.trace.silent());
        context.trace.report("error", {engine::Field::str("text", line)});
        return;
    }
    NDKHelper::HandleMessage(context, json_object_get(root, NameMember), json_object_get(root, ParamsMember));
    json_decref(root);
}
