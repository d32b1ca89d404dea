/*
 * Keeps one flag and one start time. show() raises the card, then tick() lowers it in Auto mode or
 * dismiss() in Card mode, each answering true once per closing.
 */
#include "desktop/ad_card.h"

#include <cmath>

namespace desktop {

bool AdCard::modeNamed(const std::string& name, Mode& mode) {
    if (name == "card") mode = Mode::Card;
    else if (name == "auto") mode = Mode::Auto;
    else if (name == "off") mode = Mode::Off;
    else return false;
    return true;
}

bool AdCard::show(double now) {
    if (mode_ == Mode::Off) return false;
    if (!up_) shownAt_ = now;   // a second request while up keeps the one countdown
    up_ = true;
    return true;
}

bool AdCard::tick(double now) {
    if (!up_ || mode_ != Mode::Auto || now - shownAt_ < CountdownSeconds) return false;
    up_ = false;
    return true;
}

bool AdCard::dismiss() {
    if (!up_ || mode_ != Mode::Card) return false;
    up_ = false;
    return true;
}

int AdCard::secondsLeft(double now) const {
    if (!up_ || mode_ != Mode::Auto) return 0;
    // Shown at 10.0 and asked at 11.2, 1.8 s are left, which rounds up to 2.
    const double left = CountdownSeconds - (now - shownAt_);
    return left <= 0 ? 0 : static_cast<int>(std::ceil(left));
}

}  // namespace desktop
