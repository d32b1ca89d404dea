// The volume bar the window shows for a moment hides nothing a child taps: every place the
// whole-game walkthrough touches (each tap, and where each drag begins and ends) lies outside it,
// with the banner's strip shown (the bar sits in it) and without one (along the top edge).
#include <gtest/gtest.h>

#include <SDL_rect.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/recorder.h"
#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "desktop/session.h"
#include "desktop/trace_writer.h"
#include "desktop/window_overlays.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(VolumeBar, HidesNothingTheWalkthroughTouches) {
    testing_support::TempFolder folder;
    desktop::SessionSettings settings;
    settings.dataDir = folder.file("data");
    desktop::Session session(settings);
    desktop::TraceWriter trace(session.trace());
    std::ifstream script(BF_WALKTHROUGHS "/whole_game.txt");
    std::vector<desktop::Step> steps;
    desktop::ScriptError bad;
    ASSERT_TRUE(desktop::parseScript(script, steps, bad)) << bad.message;
    desktop::Recorder recorder(session.stage().interval());
    std::string why;
    ASSERT_TRUE(recorder.open(folder.file("touches.txt"), "", why)) << why;
    ASSERT_TRUE(session.launch("", why)) << why;
    session.record(&recorder);
    desktop::ScriptFailure failure;
    ASSERT_TRUE(desktop::runScript(session, trace, steps, failure, false, trace.errors())) << failure.message;
    session.record(nullptr);
    recorder.close();

    const engine::Extent size = session.view().windowPixels();
    const int width = int(size.width), height = int(size.height);
    std::ifstream recorded(folder.file("touches.txt"));
    int touched = 0;
    for (std::string line; std::getline(recorded, line);) {
        std::istringstream words(line);
        std::string phase;
        float x = 0, y = 0;
        char comma = 0;
        if (!(words >> phase) || (phase != "down" && phase != "up") || !(words >> x >> comma >> y)) continue;
        ++touched;
        const engine::Point pixel = session.view().toWindow(engine::Point(x, y));
        const SDL_Point at{int(pixel.x), int(pixel.y)};
        for (int strip : {0, settings.bannerHeight}) {
            const SDL_Rect bar = desktop::volumeBarArea(width, height, strip);
            EXPECT_FALSE(SDL_PointInRect(&at, &bar)) << line << " is under the bar at " << bar.x << "," << bar.y
                                                     << " " << bar.w << "x" << bar.h << " (strip " << strip << ")";
        }
    }
    EXPECT_GT(touched, 100) << "the walkthrough's touches were read";
}

}  // namespace
