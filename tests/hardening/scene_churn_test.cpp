// Scene churn: a level replayed through its level-end popup again and again, and every screen
// switched to and from, left at every stage of its entry. Live nodes, cached textures and
// registered listeners must come back to what they were at the same point of the first round;
// anything that creeps up is a screen that leaks or leaves a listener behind. (LeakSanitizer,
// in the sanitize build, checks the same runs for memory nobody owns.)
// BF_CHURN_REPLAYS sets how often the busiest level is replayed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "shell/level_up.h"
#include "shell/scene_directory.h"
#include "tests/hardening/game_fixture.h"

namespace {

struct Counts {
    long nodes = 0;
    size_t textures = 0;
    size_t listeners = 0;
    bool operator==(const Counts& o) const { return nodes == o.nodes && textures == o.textures && listeners == o.listeners; }
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << c.nodes << " nodes, " << c.textures << " textures, " << c.listeners << " listeners";
}

Counts countsOf(hardening::Game& game) {
    return {engine::Node::liveCount(), game.context.textures.count(), game.context.input.listenerCount()};
}

engine::Layer* screenLayer(hardening::Game& game) { return engine::screenLayer(game.context.stage.running()); }

int replays() {
    const char* env = std::getenv("BF_CHURN_REPLAYS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 200;
}

// The scene the level-end popup replays for each level, the number it gives it.
struct Level {
    int number;
    const char* screen;
};

const Level Levels[] = {
    {0, "GamePlaySceneIntro"}, {1, "GamePlayScene1"}, {3, "GamePlayScene3"},
    {4, "GamePlayScene4"},     {5, "GamePlayScene5"}, {6, "GamePlayScene6"},
};

// Opens the level's scene as the popup's table does, after the launch.
bool open(hardening::Game& game, const Level& level) {
    if (!game.launchToMenu()) return false;
    engine::Scene* scene = newSceneNumber(level.number);
    if (!scene) return false;
    game.context.stage.replace(scene, 0);
    game.driver.frames(1);
    return game.runningScreen() == level.screen;
}

// The level ends, the popup comes up, the child taps replay: the same level starts anew.
// Measured just after the new scene has started, at the same moment of every round.
::testing::AssertionResult replay(hardening::Game& game, const Level& level, Counts& after) {
    engine::Layer* layer = screenLayer(game);
    game.driver.wait(5);   // the entry is over: the popup comes at the level's end
    LevelUp* popup = LevelUp::createLevelUp(nullptr, layer, level.number);
    if (!popup) return ::testing::AssertionFailure() << "no popup";
    layer->add(popup, 20);
    popup->showLevelEnd();
    game.driver.wait(1.8);
    if (!game.tap("levelUp/black/bg/replay")) return ::testing::AssertionFailure() << "no replay button";
    game.driver.frames(2);
    if (screenLayer(game) == layer || game.runningScreen() != level.screen)
        return ::testing::AssertionFailure() << "replay did not start " << level.screen << " anew ("
                                             << game.runningScreen() << " runs)";
    after = countsOf(game);
    return ::testing::AssertionSuccess();
}

TEST(SceneChurn, TheBusiestLevelReplayedHundredsOfTimesComesBackToItsBaseline) {
    const Level& level = Levels[2];   // the mother's order: the largest layouts and trees
    hardening::Game game;
    ASSERT_TRUE(open(game, level)) << game.runningScreen();
    Counts baseline, now;
    ASSERT_TRUE(replay(game, level, baseline));
    const int rounds = replays();
    for (int round = 2; round <= rounds; ++round) {
        ASSERT_TRUE(replay(game, level, now)) << "round " << round;
        ASSERT_EQ(now, baseline) << "after replay " << round;
    }
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    std::printf("[ figures  ] %s replayed %d times: %ld live nodes, %zu textures, %zu listeners every time\n",
                level.screen, rounds, baseline.nodes, baseline.textures, baseline.listeners);
}

TEST(SceneChurn, EveryLevelReplaysWithoutCreeping) {
    for (const Level& level : Levels) {
        SCOPED_TRACE(level.screen);
        hardening::Game game;
        ASSERT_TRUE(open(game, level)) << game.runningScreen();
        Counts baseline, now;
        ASSERT_TRUE(replay(game, level, baseline));
        for (int round = 2; round <= 6; ++round) {
            ASSERT_TRUE(replay(game, level, now)) << "round " << round;
            EXPECT_EQ(now, baseline) << "after replay " << round;
        }
        EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    }
}


// Every screen, switched to from the main menu and back, left after each of these many frames:
// at once, while its loading overlay is up, around the ad request (4 s) and the banner squeeze
// (4.5 s), and once all is settled.
const char* const Screens[] = {"Policy", "Splash", "GamePlaySceneIntro", "GamePlayScene1", "GamePlayScene2",
                               "GamePlaySceneSelection", "GamePlayScene3", "GamePlayScene4", "GamePlayScene5",
                               "GamePlayScene6"};
const int Dwell[] = {0, 1, 2, 15, 60, 119, 121, 134, 136, 200};

TEST(SceneChurn, EveryScreenSwitchedToAndFromManyTimesComesBackToTheBaseline) {
    hardening::Game game;
    ASSERT_TRUE(game.launchToMenu());
    auto switchTo = [&](const char* screen) {
        engine::Scene* scene = newScene(screen);
        if (scene) game.context.stage.replace(scene, 0);
        game.driver.frames(1);
        return game.runningScreen() == screen;
    };
    Counts baseline, now;
    bool measured = false;
    int switches = 0;
    const int rounds = int(std::size(Dwell));
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < std::size(Screens); ++i) {
            const int dwell = Dwell[(size_t(round) + i) % std::size(Dwell)];
            SCOPED_TRACE(std::string(Screens[i]) + " for " + std::to_string(dwell) + " frames, round " +
                         std::to_string(round + 1));
            ASSERT_TRUE(switchTo(Screens[i])) << game.runningScreen() << " runs";
            game.driver.frames(dwell);
            ASSERT_TRUE(switchTo("MainMenu")) << game.runningScreen() << " runs";
            game.driver.frames(1);
            switches += 2;
            now = countsOf(game);
            if (!measured) baseline = now;
            measured = true;
            ASSERT_EQ(now, baseline) << "back on the main menu";
        }
    }
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    std::printf("[ figures  ] %d scene switches: the main menu back at %ld live nodes, %zu textures, %zu "
                "listeners every time\n",
                switches, baseline.nodes, baseline.textures, baseline.listeners);
}

}  // namespace
