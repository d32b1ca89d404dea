// Start-up: the order of the launch, the keys every launch puts back, the hand-over from the
// first scene through the splash screen to the main menu, background and foreground.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "shell/app_delegate.h"
#include "shell/keys.h"
#include "shell/search_folders.h"
#include "tests/shell/screen_fixture.h"

namespace {

// The tests run at this step: runUntilScene turns its limit into a frame count with it, and the
// timing checks allow two of these steps, about 0.067 s, as slack.
const double Frame = 1.0 / 30;

// The launch as the trace shows it: store writes by key, host texts, scene changes.
std::vector<std::string> launchSteps(const drive::EventLog& events) {
    std::vector<std::string> steps;
    for (const auto& e : events.events()) {
        // Every other kind of event is dropped, so the order test fails only when a store write, a
        // host text or a scene change moves, appears or goes missing.
        if (e.ev == "store") steps.push_back("store " + e.text("key"));
        if (e.ev == "host-out") steps.push_back("host " + e.text("text"));
        if (e.ev == "scene") steps.push_back("scene " + e.text("name"));
    }
    return steps;
}

// Runs frames until the named scene is reported; its time, or -1 after `limit` seconds.
double runUntilScene(TestEngine& e, const std::string& name, double limit = 5) {
    // The log is searched before each frame, so a scene already reported is answered without
    // running the engine on. The default 5 s comes to about 150 frames.
    for (int i = 0; i < limit / Frame; ++i) {
        if (const engine::Event* found = e.driver.events.find("scene", "name", name)) return found->t;
        e.driver.frames(1);
    }
    // The loop looks before it steps, so a scene reported during its last frame is found only by
    // this second look.
    const engine::Event* found = e.driver.events.find("scene", "name", name);
    return found ? found->t : -1;
}

// The engine belongs to the base class, so it is built before app_ and destroyed after it; the
// delegate has an engine around it for its whole life.
class Launch : public ScreenFixture {
protected:
    AppDelegate app_;
};

}  // namespace

// No frame is run here, so the list holds only what was logged up to the return of launched(). The
// whole list is compared, so one extra store write fails as surely as a missing one, and
// touchState has to appear twice, at both its places.
TEST_F(Launch, RunsItsStepsInOrderBeforeAnySceneIsShown) {
    ASSERT_TRUE(app_.launched());
    EXPECT_EQ(launchSteps(driver_.events), (std::vector<std::string>{
                                               "store touchState",   // making any screen opens the gate
                                               "store scaleY", "store adData", "store soundState",
                                               "store effectState", "store firstStart", "store touchState",
                                               "store bannerAllowed", "store useCase", "store load", "store show",
                                               "store isAdLoaded", "store statusExit",
                                               "store touchStateParentScene", "store unityAdLoaded",
                                               R"(host {"calling_method_name":"loadAdMobBanner"})",
                                               "scene Policy",
                                           }));
}

TEST_F(Launch, HandsOverToSplashThenToTheMainMenu) {
    ASSERT_TRUE(app_.launched());
    const double policy = runUntilScene(engine_, "Policy");
    const double splash = runUntilScene(engine_, "Splash");
    // A missing scene comes back as -1. The test must stop here, or the differences below would be
    // worked out from that marker as if it were a time.
    ASSERT_GE(splash, 0) << "Splash never ran";
    EXPECT_GE(splash - policy, 0.4 - 1e-6);
    // A delay ends on a whole frame, so the hand-over may come a little late but not early. For
    // 0.4 s the accepted range ends near 0.467 s; the 1e-6 below absorbs rounding in the summed
    // frame times.
    EXPECT_LE(splash - policy, 0.4 + 2 * Frame);

    const double menu = runUntilScene(engine_, "MainMenu");
    ASSERT_GE(menu, 0) << "the main menu never ran";
    EXPECT_GE(menu - splash, 1.67 - 1e-6);
    // 1.67 s is 50.1 frames, so the first whole frame past it is the 51st, at 1.7 s. That lies
    // inside the upper limit of about 1.737 s.
    EXPECT_LE(menu - splash, 1.67 + 2 * Frame);
    // The fixture's engine runs with silentErrors set, so errors are looked for in the event log.
    // Only those timed before the menu count as start-up errors.
    for (const auto& e : driver_.events.events("error"))
        if (e.t < menu) ADD_FAILURE() << "start-up reported: " << e.text("text");
}

TEST_F(Launch, SplashClosesTheGateWhileItShows) {
    ASSERT_TRUE(app_.launched());
    ASSERT_GE(runUntilScene(engine_, "Splash"), 0);
    EXPECT_FALSE(keys::touchState.get());
    // The one text expected is the request made during launched(); comparing the whole list also
    // catches any further text sent by the time Splash is reported.
    EXPECT_EQ(engine_.hostTexts(), std::vector<std::string>{R"({"calling_method_name":"loadAdMobBanner"})"})
        << "no banner room is asked for before the main menu allows banners";
    // The cast is unchecked: it relies on the running scene having a first child and on that child
    // being a Layer.
    auto* splash = static_cast<engine::Layer*>(context_.stage.running()->children()[0]);
    EXPECT_NE(splash->findChild("splashLayer"), nullptr);
}

TEST_F(Launch, SetsTheSurfaceTheDesignAndTheFolders) {
    // The test calls this itself, ahead of launched(), because the attribute checks below read
    // what it leaves in the view.
    app_.initSurfaceAttributes();
    ASSERT_TRUE(app_.launched());
    const auto& a = context_.view.attributes;
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.samples}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
    EXPECT_EQ(context_.view.windowName(), "thisGame");
    EXPECT_EQ(context_.view.design().width, 640);
    EXPECT_EQ(context_.view.design().height, 960);
    EXPECT_DOUBLE_EQ(context_.stage.interval(), 1.0 / 30);
    EXPECT_FALSE(context_.stage.statsShown());
    const auto& paths = context_.files.searchPaths();
    const std::vector<std::string> folders(std::begin(SearchFolders), std::end(SearchFolders));
    // Without this check, a shorter path list would make the subtraction below step in front of
    // the list's beginning.
    ASSERT_GE(paths.size(), folders.size());
    // Only the tail is compared: other paths may stand in front, but these folders must come last
    // and in the order of SearchFolders.
    EXPECT_EQ(std::vector<std::string>(paths.end() - long(folders.size()), paths.end()), folders);
}

TEST_F(Launch, AViewThatIsAlreadyThereIsKept) {
    // The view is installed before the launch under another name than the "thisGame" a plain
    // launch gives, so the name shows which view survived. The design size must still be applied
    // to it.
    context_.installView("runner");
    ASSERT_TRUE(app_.launched());
    EXPECT_EQ(context_.view.windowName(), "runner");
    EXPECT_EQ(context_.view.design().height, 960);
    EXPECT_GE(runUntilScene(engine_, "Policy"), 0);
}

// The pause falls halfway through the 0.4 s wait for Splash. The 3 s in the background are far
// longer than the 0.2 s left, so a timer that kept running would bring Splash up and fail the
// first check.
TEST_F(Launch, BackgroundFreezesEveryTimedStep) {
    ASSERT_TRUE(app_.launched());
    driver_.wait(0.2);
    app_.background();
    driver_.wait(3);
    EXPECT_EQ(driver_.events.find("scene", "name", "Splash"), nullptr);
    EXPECT_EQ(driver_.events.count("background"), 1u);
    app_.foreground();
    EXPECT_EQ(driver_.events.count("foreground"), 1u);
    const double splash = runUntilScene(engine_, "Splash", 1);
    // The event's own time is checked, and it must still be about 0.4 s, not 3.4 s: the time spent
    // in the background may not enter the game clock either.
    EXPECT_GE(splash, 0.4 - 1e-6) << "resumes where it was";
    EXPECT_LE(splash, 0.4 + 2 * Frame);
}

// --- every launch puts the keys back ------------------------------------------------------------

namespace {

// Values are kept as text whatever their type, so one table can hold them all and a mismatch
// prints readably; write and read convert by the type letter.
struct KeyRow {
    std::string key;
    char type;              // 'b', 'i', 's'
    std::string before;     // what an earlier run left
    std::string after;      // what this launch reads once Splash is up
};

void write(engine::Store& store, const KeyRow& row) {
    if (row.type == 'b') store.setBool(row.key, row.before == "true");
    // std::stoi throws on text that is not a number, so an 'i' row needs a number in its before
    // column.
    if (row.type == 'i') store.setInt(row.key, std::stoi(row.before));
    if (row.type == 's') store.setString(row.key, row.before);
}

std::string read(const engine::Store& store, const KeyRow& row) {
    if (row.type == 'b') return store.getBool(row.key) ? "true" : "false";
    if (row.type == 'i') return std::to_string(store.getInt(row.key));
    return store.getString(row.key);
}

// In the reset rows before and after differ, so a key the launch forgets fails. In the kept rows
// they are equal, so a key the launch wrongly resets fails: adData goes from 96 to 0, while
// sceneTurn stays 1. touchState is left out because Splash closes the gate again before the table
// is read.
const std::vector<KeyRow> launchKeys = {
    // the delegate
    {keys::isAdLoaded.name(), 'b', "true", "false"},
    {keys::statusExit.name(), 'b', "true", "false"},
    {keys::touchStateParentScene.name(), 'b', "true", "false"},
    {keys::unityAdLoaded.name(), 'b', "true", "false"},
    // the first scene
    {keys::scaleY.name(), 'b', "true", "false"},
    {keys::adData.name(), 'i', "96", "0"},
    {keys::soundState.name(), 'b', "false", "true"},
    {keys::effectState.name(), 'b', "false", "true"},
    {keys::firstStart.name(), 'b', "false", "true"},
    {keys::bannerAllowed.name(), 'b', "true", "false"},
    {keys::useCase.name(), 'i', "9", "2"},
    {keys::load.name(), 'i', "9", "5"},
    {keys::show.name(), 'i', "9", "1"},
    // the splash screen
    {keys::rulesMetaResponce.name(), 's', "rules", "NULL"},
    {keys::rulesExitMetaResponce.name(), 's', "rules", "NULL"},
    {keys::exitImagePath.name(), 's', "/x.png", "NULL"},
    {keys::adImagePath.name(), 's', "/x.png", "NULL"},
    {keys::newImagePath.name(), 's', "/x.png", "NULL"},
    {keys::laodingImages.name(), 'b', "false", "true"},
    {keys::downloadAdImageComplete.name(), 'b', "true", "false"},
    {keys::downloadExitImageComplete.name(), 'b', "true", "false"},
    {keys::downloadThumbImageComplete.name(), 'b', "true", "false"},
    // kept across launches
    {keys::isOnMain.name(), 'b', "true", "true"},
    {keys::sceneTurn.name(), 'i', "1", "1"},
    {keys::HandPointerPosition.name(), 'i', "2", "2"},
    {keys::interstitialCanShow.name(), 'i', "1", "1"},
    {keys::videoViewed(21).name(), 'b', "true", "true"},
    {keys::initialColourSelected.name(), 'i', "3", "3"},
    {keys::styleSelected.name(), 'i', "2", "2"},
    {keys::colourSelected.name(), 'i', "1", "1"},
    {keys::paymentRecived.name(), 'b', "true", "true"},
};

}  // namespace

TEST(EveryLaunch, PutsTheKeysBackOverWhatAnEarlierRunLeft) {
    std::string folder = (std::filesystem::temp_directory_path() / "bobbinfair-launch-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so folder holds the real path from here on;
    // both engines are given it.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    {
        // This engine is gone before the next one starts, so the old values can reach the second
        // launch only through the folder.
        TestEngine earlier({640, 960}, folder);
        for (const auto& row : launchKeys) write(earlier.context.store, row);
        earlier.context.store.setBool(keys::touchState.name(), false);
    }
    {
        TestEngine now({640, 960}, folder);
        AppDelegate app;
        ASSERT_TRUE(app.launched());
        // Has to be read before any frame runs, since Splash sets this key to false.
        EXPECT_TRUE(keys::touchState.get()) << "the gate is open at every launch";
        EXPECT_TRUE(keys::soundState.get()) << "music is on at every launch";
        // The splash screen resets its own rows, so the table can be compared only once Splash has
        // been reported.
        ASSERT_GE(runUntilScene(now, "Splash"), 0);
        for (const auto& row : launchKeys) EXPECT_EQ(read(now.context.store, row), row.after) << row.key;
    }
    std::filesystem::remove_all(folder);
}
