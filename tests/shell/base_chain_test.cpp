// Banner room, the touch gate, scene switching and the interstitial request.
#include <gtest/gtest.h>

#include "engine/nodes/scene.h"
#include "shell/banner_height.h"
#include "shell/keys.h"
#include "tests/shell/screen_fixture.h"

namespace {

// The host's messages are compared as whole strings, so key order and spacing count as much as the
// values.
const std::string ShowAd = R"({"calling_method_name":"showAd"})";
const std::string BannerRequest = R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})";
const std::string InterstitialRequest =
    R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})";

// One row of the table: the window and the stored banner state going in, then the messages, scale,
// anchor and registered selectors that one setSceneScale call must leave behind.
struct BannerCase {
    const char* what;
    engine::Extent window;
    bool bannerLoaded, bannerAllowed;
    // Counted in the window's own pixels, so the expected scale is 1 - bannerPixels / window
    // height: 96 / 960 and 192 / 1920 both leave 0.9.
    int bannerPixels;
    std::vector<std::string> sent;
    float scaleY;
    // {0, 0} in each row with a loaded banner, even where the height leaves the scale at 1; the
    // other rows keep the centre anchor the test set beforehand.
    engine::Point anchor;
    std::vector<std::string> registry;
};

const std::vector<BannerCase> bannerCases = {
    {"96 of 960 pixels leaves 0.9", {640, 960}, true, false, 96, {ShowAd}, 0.9f, {0, 0}, {}},
    {"a loaded banner wins over the allowance", {640, 960}, true, true, 96, {ShowAd}, 0.9f, {0, 0}, {}},
    {"192 of 1920 pixels is the same strip", {1280, 1920}, true, false, 192, {ShowAd}, 0.9f, {0, 0}, {}},
    {"a banner of height 0 keeps the size", {640, 960}, true, false, 0, {ShowAd}, 1.0f, {0, 0}, {}},
    {"no banner yet but allowed: ask for one", {640, 960}, false, true, 96, {BannerRequest}, 1.0f, {0.5f, 0.5f},
     {"bannerSel/returnFromBanner"}},
    {"neither: nothing at all", {640, 960}, false, false, 96, {}, 1.0f, {0.5f, 0.5f}, {}},
    // The host shares the store: a height it wrote there is kept on screen too.
    {"a stored height past the screen leaves one pixel row", {480, 720}, true, false, 800, {ShowAd}, 1.0f - 719.0f / 720,
     {0, 0}, {}},
    {"a stored negative height keeps the size", {640, 960}, true, false, -200, {ShowAd}, 1.0f, {0, 0}, {}},
};

// Reads the global selector list in its own order as "group/name"; comparing the whole list also
// catches a selector registered twice.
std::vector<std::string> registry() {
    std::vector<std::string> out;
    for (const auto& entry : NDKHelper::selectorList) out.push_back(entry.getGroup() + "/" + entry.getName());
    return out;
}

class BaseChain : public ScreenFixture {};

}  // namespace

TEST(BannerRoom, SetSceneScaleBranches) {
    for (const auto& row : bannerCases) {
        // Each row gets an engine of its own, because the expected messages and selectors are
        // those of a single call.
        TestEngine f(row.window);
        // Despite its name this key holds a flag, whether a banner is loaded; the height in pixels
        // is in adData.
        keys::scaleY.set(row.bannerLoaded);
        keys::bannerAllowed.set(row.bannerAllowed);
        keys::adData.set(row.bannerPixels);
        BareScreen* screen = BareScreen::make();
        engine::Layer* layer = engine::Layer::make();
        // A centre anchor to start from shows both outcomes: moved to {0, 0} with a banner,
        // untouched without one.
        layer->setAnchor({0.5f, 0.5f});

        screen->setSceneScale(layer);

        EXPECT_EQ(f.hostTexts(), row.sent) << row.what;
        EXPECT_FLOAT_EQ(layer->scaleY(), row.scaleY) << row.what;
        EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f) << row.what;
        EXPECT_EQ(layer->anchor().x, row.anchor.x) << row.what;
        EXPECT_EQ(layer->anchor().y, row.anchor.y) << row.what;
        EXPECT_EQ(registry(), row.registry) << row.what;
        if (!row.registry.empty()) {
            // The selector is bound to the layer that was passed in, not to the screen that made
            // the call.
            EXPECT_EQ(NDKHelper::selectorList[0].getTarget(), layer) << row.what;
        }
    }
}

TEST_F(BaseChain, EveryCallAsksAgainUntilABannerIsReported) {
    keys::bannerAllowed.set(true);
    BareScreen* screen = BareScreen::make();
    screen->setSceneScale(screen);
    // Still no banner reported, so the request goes out a second time, while the selector stays
    // registered once.
    screen->setSceneScale(screen);
    EXPECT_EQ(hostTexts(), (std::vector<std::string>{BannerRequest, BannerRequest}));
    EXPECT_EQ(registry(), std::vector<std::string>{"bannerSel/returnFromBanner"});

    // The height arrives as text. Storing it also marks the banner as loaded, so the next call
    // shows the ad although bannerAllowed is still true, and 96 of 960 pixels gives 0.9.
    deliverHostMessage(context_, R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"96"}})");
    clearHostTexts();
    screen->setSceneScale(screen);
    EXPECT_EQ(hostTexts(), std::vector<std::string>{ShowAd});
    EXPECT_FLOAT_EQ(screen->scaleY(), 0.9f);
}

// A report goes through the bridge (on the host's side) into the store and comes back out in the
// next squeeze; the launch has published the screen's height for the bridge.
TEST(BannerRoom, AReportedHeightIsKeptOnScreenWhenStoredAndWhenUsed) {
    struct Report {
        const char* bundle;
        // What the bridge keeps of the report, held between 0 and 719 in a window 720 high: 800
        // becomes 719, -200 becomes 0, and a number too large for 32 bits ends at 719 as well.
        int stored;
        // True only when the height kept is above 0.
        bool bannerLoaded;
        float scaleY;
    };
    const Report reports[] = {
        {"0", 0, false, 1.0f},
        {"96", 96, true, 1.0f - 96.0f / 720},
        {"192", 192, true, 1.0f - 192.0f / 720},
        {"719", 719, true, 1.0f - 719.0f / 720},
        {"800", 719, true, 1.0f - 719.0f / 720},
        {"-200", 0, false, 1.0f},
        {"99999999999", 719, true, 1.0f - 719.0f / 720},
    };
    for (const Report& row : reports) {
        TestEngine f({480, 720});
        // Has to come before the message, since the reported height is cut to the published one as
        // it is stored.
        bannerRoom::publishScreenPixels();
        deliverHostMessage(f.context, std::string(R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")") +
                           row.bundle + "\"}}");
        EXPECT_EQ(keys::adData.get(-1), row.stored) << row.bundle;
        EXPECT_EQ(keys::scaleY.get(), row.bannerLoaded) << row.bundle;

        // Forced on for the rows that stored 0: without it they would skip the squeeze, and a
        // height of 0 would go untested there.
        keys::scaleY.set(true);
        BareScreen* screen = BareScreen::make();
        screen->setSceneScale(screen);
        EXPECT_FLOAT_EQ(screen->scaleY(), row.scaleY) << row.bundle;
    }
}

TEST_F(BaseChain, TheTouchGateIsOneFlagForEveryScreen) {
    EXPECT_TRUE(BareScreen::make()->isSceneTouchEnable()) << "a fresh install reads the gate open";
    BareScreen* scene = BareScreen::make();
    BareScreen* overlay = BareScreen::make();
    // Closed through one screen and read through the other: the state is in the store, not in
    // either object.
    scene->disableSceneTouch();
    EXPECT_FALSE(overlay->isSceneTouchEnable());
    BareScreen::make();   // making any screen object reopens it
    EXPECT_TRUE(scene->isSceneTouchEnable());
    overlay->disableSceneTouch();
    overlay->enableSceneTouch();
    EXPECT_TRUE(keys::touchState.get());
}

TEST_F(BaseChain, RunSceneReplacesTheRunningSceneAtTheNextFrame) {
    engine::Scene* first = engine::Scene::make();
    BareScreen* screen = BareScreen::make();
    first->add(screen);
    context_.stage.runFirst(first);
    engine::Scene* next = engine::Scene::make();
    next->add(BareScreen::make());
    screen->runScene(next);
    // runScene only queues the change; the first scene keeps running until the driver's next
    // frame.
    EXPECT_EQ(context_.stage.running(), first);
    driver_.frames(1);
    EXPECT_EQ(context_.stage.running(), next);

    // The earlier screen belonged to the replaced scene, so the next call is made from the one now
    // running.
    screen = static_cast<BareScreen*>(next->children()[0]);
    screen->runScene(nullptr);   // a screen missing from the build: nothing happens
    driver_.frames(1);
    EXPECT_EQ(context_.stage.running(), next);
}

TEST_F(BaseChain, InterstitialRequestRegistersOnceAndAsks) {
    BareScreen* screen = BareScreen::make();
    screen->loadInterAd(screen, nullptr);
    screen->loadInterAd(screen, nullptr);
    EXPECT_EQ(hostTexts(), (std::vector<std::string>{InterstitialRequest, InterstitialRequest}));
    // Two requests but one entry: registering the same selector again adds nothing.
    EXPECT_EQ(registry(), std::vector<std::string>{"AdSelectors/onCloseReturn"});
    EXPECT_EQ(NDKHelper::selectorList[0].getTarget(), screen);
}
