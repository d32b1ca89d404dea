// A host that keeps sending broken messages (or keeps delivering after the game is gone) must not
// fill the device's log: quiet prints none of them, and otherwise a repeated line is summed up.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/bobbinfair.h"
#include "platform/bridge_log.h"
#include "tests/platform/embedding_fixture.h"

namespace {

// Null if create refuses the settings; otherwise the caller has to destroy the game.
bobbinfair_game* gameThatIs(bool quiet) {
    bobbinfair_settings settings{};
    settings.struct_size = sizeof settings;
    settings.width = 64;
    settings.height = 96;
    settings.quiet = quiet ? 1 : 0;
    return bobbinfair_create(&settings);
}

}  // namespace

TEST(BridgeFlood, AQuietGameCountsBrokenMessagesAndPrintsNone) {
    bobbinfair_game* game = gameThatIs(true);
    ASSERT_NE(game, nullptr);
    // The count runs on across games, so the test compares the difference and not the total.
    const long long before = bridgeLog::heldBack();
    const std::string said = embedding::stderrOf([&] {
        for (int i = 0; i < 1000; ++i) bobbinfair_deliver(game, "this is not JSON");
    });
    EXPECT_EQ(said, "");
    EXPECT_EQ(bridgeLog::heldBack() - before, 1000);
    bobbinfair_destroy(game);
}

TEST(BridgeFlood, RepeatedLinesArePrintedAFewTimesThenSummedUpOnceASecond) {
    // The second pass hands over a null game, so even the well-formed "{}" gives a line.
    for (bool noGame : {false, true}) {
        SCOPED_TRACE(noGame ? "delivered with no game" : "undecodable");
        bobbinfair_game* game = noGame ? nullptr : embedding::makeGame(64, 96);
        const char* text = noGame ? "{}" : "this is not JSON either";
        const std::string flood = embedding::stderrOf([&] {
            for (int i = 0; i < 1000; ++i) bobbinfair_deliver(game, text);
        });
        EXPECT_GE(embedding::lines(flood), 1u);
        EXPECT_LE(embedding::lines(flood), 6u) << flood;
        // Just over a second, so the next broken message is printed again and brings the sum of
        // those held back.
        std::this_thread::sleep_for(std::chrono::milliseconds(1050));
        const std::string later = embedding::stderrOf([&] { bobbinfair_deliver(game, text); });
        // One line for the sum and one for the new message.
        EXPECT_EQ(embedding::lines(later), 2u) << later;
        // The sum covers what the flood did not print: if 5 of the 1000 lines came out, it has to
        // say "995 more times".
        EXPECT_NE(later.find(std::to_string(1000 - embedding::lines(flood)) + " more times"), std::string::npos)
            << later;
        if (game) bobbinfair_destroy(game);
    }
}
