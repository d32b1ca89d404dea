#pragma once
// The simulated host's full-screen ad card, as the window shows an interstitial: how it closes.
//
//   Card   stays up until a click or Back closes it
//   Auto   counts down 3 s on the card and closes itself, as a real interstitial's close button
//          appears; clicks meanwhile do nothing
//   Off    never shows; the request is answered as before (an interstitial needs no reply)
//
// Times are wall seconds: the game's clock stands still while the card is up.
#include <string>

namespace desktop {

class AdCard {
public:
    enum class Mode { Card, Auto, Off };
    static constexpr double CountdownSeconds = 3;

    explicit AdCard(Mode mode = Mode::Auto) : mode_(mode) {}
    // "card", "auto", "off"; false for any other word.
    static bool modeNamed(const std::string& name, Mode& mode);

    bool up() const { return up_; }
    Mode mode() const { return mode_; }
    // An interstitial was asked for at `now`: true when the card is now up.
    bool show(double now);
    // True when the card closed itself by `now`.
    bool tick(double now);
    // A click or Back on the card: true when it closed.
    bool dismiss();
    // The whole seconds left on an auto card's countdown (3, 2, 1), 0 for a card without one.
    int secondsLeft(double now) const;

private:
    Mode mode_;
    bool up_ = false;
    double shownAt_ = 0;
};

}  // namespace desktop
