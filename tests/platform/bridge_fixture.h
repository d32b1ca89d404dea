/*
 * Gives each bridge test its own engine context with a recorder on its trace and a backend that
 * keeps what the host is sent as "method text" strings. A test delivers a message, then compares
 * storeWrites() and hostTexts() with what it expects. The selector list is shared by the whole
 * process, so it is emptied before and after each test.
 */
#pragma once
// A fresh engine with the desktop host attached: every text the bridge hands the host is kept.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/host/desktop_backend.h"
#include "platform/ndk_helper.h"
#include "tests/drive/event_log.h"

class BridgeFixture : public ::testing::Test {
protected:
    BridgeFixture() : context_(options()), events_(context_.trace) {
        context_.host.setBackend(std::make_shared<engine::DesktopBackend>(
            [this](const std::string& method, const std::string& text) {
                // A reply can come on the thread that delivered the message.
                std::lock_guard<std::mutex> hold(lock_);
                hostTexts_.push_back(method + " " + text);
            }));
        NDKHelper::selectorList.clear();
    }
    ~BridgeFixture() override { NDKHelper::selectorList.clear(); }

    static engine::Options options() {
        engine::Options o;
        o.silentErrors = true;
        return o;
    }

    std::vector<std::string> hostTexts() {
        std::lock_guard<std::mutex> hold(lock_);
        return hostTexts_;
    }

    // "key=value" for every store write since the recorder started.
    std::vector<std::string> storeWrites() const {
        std::vector<std::string> writes;
        for (const auto& e : events_.events("store")) writes.push_back(e.text("key") + "=" + e.text("value"));
        return writes;
    }

    // Declared before events_, which is built on its trace.
    engine::Context context_;
    drive::EventLog events_;
    std::mutex lock_;
    std::vector<std::string> hostTexts_;
};
