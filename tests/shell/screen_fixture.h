#pragma once
// A fresh engine with the desktop host attached, and a bare screen of the base chain to call its
// services on.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "engine/engine.h"
#include "engine/host/desktop_backend.h"
#include "platform/ndk_helper.h"
#include "shell/load_ad.h"
#include "tests/drive/driver.h"

// The smallest screen: the base chain and nothing else.
class BareScreen : public loadAd {
public:
    static BareScreen* make() { return static_cast<BareScreen*>((new BareScreen())->releaseLater()); }
    const char* className() const override { return "BareScreen"; }
};

// One engine; every text handed to the host is kept.
struct TestEngine {
    explicit TestEngine(engine::Extent window = {640, 960}, const std::string& writableDir = "")
        : context(options(window, writableDir)), driver(context) {
        context.host.setBackend(std::make_shared<engine::DesktopBackend>(
            [this](const std::string&, const std::string& text) {
                std::lock_guard<std::mutex> hold(lock);
                texts.push_back(text);
            }));
        NDKHelper::selectorList.clear();
    }
    ~TestEngine() { NDKHelper::selectorList.clear(); }

    static engine::Options options(engine::Extent window, const std::string& writableDir) {
        engine::Options o;
        o.silentErrors = true;
        o.windowPixels = window;
        o.writableDir = writableDir;
        return o;
    }
    std::vector<std::string> hostTexts() {
        std::lock_guard<std::mutex> hold(lock);
        return texts;
    }
    void clearHostTexts() {
        std::lock_guard<std::mutex> hold(lock);
        texts.clear();
    }

    engine::Context context;
    drive::Driver driver;
    std::mutex lock;
    std::vector<std::string> texts;
};

class ScreenFixture : public ::testing::Test {
protected:
    std::vector<std::string> hostTexts() { return engine_.hostTexts(); }
    void clearHostTexts() { engine_.clearHostTexts(); }
    TestEngine engine_;
    engine::Context& context_ = engine_.context;
    drive::Driver& driver_ = engine_.driver;
};
