#include "bench/screens.h"

namespace bench {

namespace {

// A customer order from its start to the iron rubbing the wrinkles: the step with a drag, its
// rubbing progress, sound cues, the hint timelines and the click particle all at once.
const char* const ToPressing = R"(
wait 4.6
tap @rackCloth0
wait 0.7
tap @done
wait 1.1
tap @tableCloth
wait 5.1
tap @scissor
wait 3.8
tap @handShower
wait 4.1
down @iron
)";

}  // namespace

const std::vector<Screen>& screens() {
    static const std::vector<Screen> rows = {
        {"Policy", "", Motion::Still, "", 60},
        {"Splash", "", Motion::Still, "", 60},
        {"MainMenu", "wait 3\ndown 320,300", Motion::Sweep, "320,300", 90},
        {"GamePlaySceneIntro", "wait 5\ndown 320,300", Motion::Sweep, "320,300", 90},
        {"GamePlayScene1", "wait 5\ndown 320,300", Motion::Sweep, "320,300", 90},
        {"GamePlayScene2", "wait 5\ndown 320,300", Motion::Sweep, "320,300", 90},
        {"GamePlaySceneSelection", "wait 3\ndown 320,80", Motion::Sweep, "320,80", 90},
        {"GamePlayScene3", ToPressing, Motion::Rub, "@wrinkles", 30},
        {"GamePlayScene4", ToPressing, Motion::Rub, "@wrinkles", 30},
        {"GamePlayScene5", ToPressing, Motion::Rub, "@wrinkles", 30},
        {"GamePlayScene6", ToPressing, Motion::Rub, "@wrinkles", 30},
    };
    return rows;
}

}  // namespace bench
