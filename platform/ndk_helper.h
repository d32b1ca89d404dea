#pragma once
// The message bridge between the game and the host layer (the app code that shows the ads).
//
// Outgoing: `SendMessageWithParams` wraps a name and optional parameters in the JSON envelope
// {"calling_method_name": ..., "calling_method_params": ...} and hands the compact, ASCII-only text
// to the host's static "RecieveCppMessage". Incoming: the host calls the native entry with one
// envelope; `NDKHelper::HandleMessage` turns banner and rewarded-video reports into store writes
// (and a "hideAd" reply), on the host's thread. The store is thread-safe, so no lock is needed here.
//
// The callback registry is filled by screens before they ask for ads; nothing calls the entries.
// Entries point at their targets without holding them.
#include <jansson.h>

#include <string>
#include <vector>

namespace engine {
class Context;
class Node;
class Value;
}  // namespace engine

class NDKCallbackNode {
public:
    using Selector = void (engine::Node::*)(engine::Node*, void*);
    NDKCallbackNode(Selector selector, const std::string& name, const std::string& group,
                    engine::Node* target)
        : selector_(selector), name_(name), group_(group), target_(target) {}
    std::string getName() const { return name_; }
    std::string getGroup() const { return group_; }
    Selector getSelector() const { return selector_; }
    engine::Node* getTarget() const { return target_; }

private:
    Selector selector_;
    std::string name_;
    std::string group_;
    engine::Node* target_;  // not owned, no reference held
};

class NDKHelper {
public:
    static void AddSelector(const std::string& groupName, const std::string& name,
                            NDKCallbackNode::Selector selector, engine::Node* target);
    static void RemoveSelectorsInGroup(const std::string& groupName);
    static void RemoveAtIndex(size_t index);   // the last entry takes its place

    // A new JSON value owned by the caller, or null for anything that has no JSON form.
    static json_t* GetJsonFromObject(engine::Value* value);
    // Both borrowed from the decoded envelope; either may be null.
    static void HandleMessage(engine::Context& context, json_t* methodName, json_t* methodParams);

    static std::vector<NDKCallbackNode> selectorList;  // process-wide, engine thread only
};

// Sends one message to the host; `methodParams` stays the caller's (may be null). Exported from
// the shared library under this plain name.
extern "C" __attribute__((visibility("default"))) void SendMessageWithParams(const std::string& methodName,
                                                                             engine::Value* methodParams);

// The same, into the given game's context: the road of the host's own replies.
void sendToHost(engine::Context& context, const std::string& methodName, engine::Value* methodParams);

// The receiving path for a UTF-8 text, into the context of the game it was delivered to: what
// the embedding API's deliver calls (on the host's thread, the game held alive meanwhile), and
// what the desktop runner calls for its simulated host. It reaches no context of its own.
void deliverHostMessage(engine::Context& context, const std::string& text);

// C-linkage entry called by the host layer (the JNI symbol) lives in platform/jni_entry.cpp.
