// The effects: each one a small recipe of noise and tones that sounds like what its name says.
// Sounds the game loops (the clock, the shower, the gurgle, the scissors, the chalk, the sewing
// machine, the bicycle) are whole cycles that start and end quietly, so the loop has no seam.
#include <cmath>
#include <string_view>

#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

using namespace synth;

namespace {

// Filtered noise that rises over `attack` and then dies away.
Track burst(Random& random, double seconds, Pass pass, double hertz, double q, double attack, double halfLife) {
    Track out = filtered(noise(seconds, random), pass, hertz, q);
    decay(out, attack, halfLife);
    return out;
}

// A stroke of filtered noise that swells and fades, as a brush or a cloth moved once.
Track stroke(Random& random, double seconds, Pass pass, double hertz, double q) {
    Track out = filtered(noise(seconds, random), pass, hertz, q);
    shape(out, [=](double t) { return std::pow(std::sin(M_PI * t / seconds), 2); });
    return out;
}

Track clockTick(Random& random) {   // tick ... tock, once a second
    Track out = silence(1.0);
    mixAt(out, burst(random, 0.03, Pass::Band, 3800, 4, 0.0005, 0.004), 0.0);
    mixAt(out, struck(0.06, 2600, 0.012, {{1, 1}}), 0.0, 0.5);
    mixAt(out, burst(random, 0.03, Pass::Band, 2400, 4, 0.0005, 0.005), 0.5);
    mixAt(out, struck(0.06, 1700, 0.014, {{1, 1}}), 0.5, 0.5);
    return out;
}

Track shower(Random& random) {   // a steady hiss of water with drops in it
    Track out = filtered(filtered(noise(2.0, random), Pass::High, 900), Pass::Low, 7000);
    shape(out, [](double t) { return 0.8 + 0.2 * std::sin(2 * M_PI * 3 * t); });
    for (int i = 0; i < 30; ++i)
        mixAt(out, struck(0.05, random.between(1500, 4000), 0.01, {{1, 1}}), random.between(0.05, 1.9), 0.25);
    return out;
}

Track soapRub(Random& random) {   // wet, squashy strokes
    Track out;
    for (int i = 0; i < 3; ++i) {
        Track squish = stroke(random, 0.16, Pass::Band, 700, 1.2);
        Track bubble = tone(0.16, 300, 520);
        shape(bubble, [](double t) { return 0.2 * std::sin(M_PI * t / 0.16); });
        mixAt(squish, bubble, 0);
        mixAt(out, squish, i * 0.19);
    }
    return out;
}

Track rub(Random& random) {   // a dry brush over a floor
    Track out;
    for (int i = 0; i < 2; ++i) mixAt(out, stroke(random, 0.22, Pass::Band, 2200, 0.8), i * 0.25);
    return out;
}

Track towel(Random& random) {   // soft cloth over skin
    Track out;
    for (int i = 0; i < 2; ++i) mixAt(out, stroke(random, 0.28, Pass::Low, 1200, 0.707), i * 0.3);
    return out;
}

Track toothBrush(Random& random) {   // quick scrubbing back and forth
    Track out = filtered(noise(0.8, random), Pass::Band, 4200, 1.0);
    shape(out, [](double t) { return std::pow(std::fabs(std::sin(2 * M_PI * 7 * t)), 1.5); });
    return out;
}

Track gurgle(Random& random) {   // water bubbling in a mouth
    Track out = filtered(noise(1.5, random), Pass::Low, 400);
    shape(out, [](double) { return 0.3; });
    for (double at = 0.02; at < 1.4; at += random.between(0.05, 0.1)) {
        const double length = random.between(0.03, 0.07);
        Track bubble = tone(length, random.between(250, 400), random.between(600, 1000));
        decay(bubble, 0.005, length / 3);
        mixAt(out, bubble, at, 0.7);
    }
    out.resize(sampleAt(1.5));
    return out;
}

Track eating(Random& random) {   // three crunchy bites
    Track out;
    for (int i = 0; i < 3; ++i) {
        Track bite = burst(random, 0.15, Pass::Low, 3000, 0.7, 0.003, 0.03);
        for (int k = 0; k < 6; ++k) mixAt(bite, burst(random, 0.01, Pass::High, 2500, 0.7, 0.0005, 0.002), random.between(0, 0.1), 0.6);
        mixAt(out, bite, i * 0.22);
    }
    return out;
}

Track drink(Random& random) {   // gulps, each a falling pitch
    Track out;
    for (int i = 0; i < 3; ++i) {
        Track gulp = tone(0.1, 420, 170);
        decay(gulp, 0.01, 0.03);
        mixAt(gulp, burst(random, 0.1, Pass::Low, 600, 0.7, 0.005, 0.03), 0, 0.3);
        mixAt(out, gulp, i * 0.28);
    }
    return out;
}

Track comb(Random& random) {   // teeth of a comb running through hair
    Track out;
    for (int i = 0; i < 22; ++i) mixAt(out, burst(random, 0.012, Pass::High, 3000, 0.7, 0.0003, 0.002), i / 60.0, 0.6 + 0.4 * std::sin(M_PI * i / 22));
    mixAt(out, stroke(random, 0.38, Pass::High, 5000, 0.7), 0, 0.3);
    return out;
}

const std::vector<Partial> Bell = {{1, 1}, {2.76, 0.5}, {5.4, 0.25}, {8.9, 0.12}};

Track bicycleBell(Random&) {   // ring-ring, and a rest: the ride loops it
    Track out = silence(2.0);
    for (int i = 0; i < 2; ++i) mixAt(out, struck(0.45, 2100, 0.12, Bell), i * 0.22);
    return out;
}

Track bicycleRide(Random& random) {   // the chain ticking and the wheels on the road
    Track out = filtered(noise(1.0, random), Pass::Low, 500);
    shape(out, [](double t) { return 0.3 + 0.15 * std::sin(2 * M_PI * 2 * t); });
    for (int i = 0; i < 8; ++i) mixAt(out, burst(random, 0.02, Pass::Band, 2800, 3, 0.0005, 0.004), i / 8.0 + 0.01, 0.8);
    return out;
}

Track thumb(Random&) {   // the door's reader says yes: two beeps
    Track out, low = tone(0.1, 1200, 1200), high = tone(0.14, 1800, 1800);
    fadeEnds(low, 0.01, 0.01);
    fadeEnds(high, 0.01, 0.01);
    mixAt(out, low, 0);
    mixAt(out, high, 0.14);
    return out;
}

Track clothOpening(Random& random) {   // a cloth unfolded: rustling
    Track out = filtered(noise(0.6, random), Pass::High, 1800);
    shape(out, [](double t) { return std::sin(M_PI * t / 0.6); });
    for (int k = 0; k < 25; ++k) mixAt(out, burst(random, 0.015, Pass::High, 3000, 0.7, 0.0005, 0.003), random.between(0.02, 0.55), 0.8);
    return out;
}

Track tapeMeasure(Random& random) {   // the tape pulled out, click by click
    Track out;
    for (int i = 0; i < 24; ++i) mixAt(out, burst(random, 0.01, Pass::Band, 3400, 2, 0.0003, 0.002), i / 26.0, 0.8);
    mixAt(out, stroke(random, 0.9, Pass::Band, 1500, 2), 0, 0.25);
    return out;
}

Track scissors(Random& random) {   // snip ... snip
    Track out = silence(0.7);
    for (int i = 0; i < 2; ++i) {
        const double at = i * 0.35;
        mixAt(out, stroke(random, 0.08, Pass::High, 3000, 0.7), at, 0.3);   // the blades sliding
        mixAt(out, burst(random, 0.02, Pass::High, 2500, 0.7, 0.0003, 0.003), at + 0.08);
        mixAt(out, struck(0.06, 4600, 0.012, {{1, 1}, {1.5, 0.4}}), at + 0.08, 0.4);
    }
    return out;
}

Track dragCloth(Random& random) {   // a swish of cloth
    Track out = swept(noise(0.35, random), 700, 3200, 1.5);
    shape(out, [](double t) { return std::sin(M_PI * t / 0.35); });
    return out;
}

Track ironing(Random& random) {   // a thump of the iron, then steam
    Track out = tone(0.08, 140, 60);
    decay(out, 0.003, 0.02);
    Track steam = filtered(noise(1.0, random), Pass::High, 3000);
    decay(steam, 0.12, 0.3);
    mixAt(out, steam, 0.03, 0.8);
    return out;
}

Track chalk(Random& random) {   // strokes of chalk on cloth
    Track out = silence(1.0);
    for (int i = 0; i < 3; ++i) {
        Track scratch = stroke(random, 0.26, Pass::Band, 2500, 2);
        shape(scratch, [&](double) { return 0.6 + 0.4 * random.uniform(); });
        mixAt(out, scratch, 0.03 + i * 0.32);
    }
    return out;
}

Track sewing(Random& random) {   // the needle going up and down over the motor's hum
    Track out = tone(1.0, 100, 100, Wave::Triangle);
    shape(out, [](double) { return 0.25; });
    for (int i = 0; i < 12; ++i) mixAt(out, burst(random, 0.025, Pass::Band, 1800, 2, 0.0005, 0.006), i / 12.0 + 0.01);
    return out;
}

Track chime(const int notes[], int count, double gap, double length) {
    Track out;
    for (int i = 0; i < count; ++i) mixAt(out, struck(length, noteHertz(notes[i]), 0.25, {{1, 1}, {2, 0.3}, {3, 0.1}}), i * gap);
    return out;
}

Track completion(Random&) {   // a bright rising chime
    const int notes[] = {84, 88, 91, 96};   // C, E, G and the C above
    return chime(notes, 4, 0.08, 0.8);
}

Track splash(Random&) {   // the studio's little jingle
    const int notes[] = {79, 84, 88, 91};
    Track out = chime(notes, 4, 0.14, 0.6);
    const int chord[] = {72, 76, 79, 84};
    mixAt(out, chime(chord, 4, 0.0, 0.8), 0.6, 0.6);
    return out;
}

Track camera(Random& random) {   // the shutter: click-clack
    Track out;
    mixAt(out, burst(random, 0.03, Pass::High, 2000, 0.7, 0.0003, 0.004), 0);
    mixAt(out, burst(random, 0.06, Pass::Band, 900, 1, 0.001, 0.01), 0.01, 0.5);
    mixAt(out, burst(random, 0.04, Pass::High, 1500, 0.7, 0.0003, 0.006), 0.11);
    return out;
}

Track selection(Random& random) {   // a soft click
    Track out = struck(0.07, 1100, 0.015, {{1, 1}, {2.3, 0.3}});
    mixAt(out, burst(random, 0.01, Pass::High, 3000, 0.7, 0.0002, 0.002), 0, 0.4);
    return out;
}

Track pick(Random&) {   // picked up: a rising blip
    Track out = tone(0.16, 500, 1100);
    decay(out, 0.005, 0.035);
    return out;
}

Track drop(Random&) {   // dropped in: a falling plop
    Track out = tone(0.22, 900, 230);
    decay(out, 0.005, 0.045);
    return out;
}

Track popupClose(Random& random) {   // a popup goes: a pop and a puff
    Track out = tone(0.2, 700, 200);
    decay(out, 0.003, 0.05);
    mixAt(out, burst(random, 0.12, Pass::Band, 1200, 1, 0.002, 0.03), 0, 0.4);
    return out;
}

Track popupCome(Random& random) {   // a popup comes: a rising whoosh and a ping
    Track out = swept(noise(0.36, random), 400, 3000, 2);
    shape(out, [](double t) { return std::sin(M_PI * t / 0.36); });
    mixAt(out, struck(0.2, noteHertz(93), 0.05, {{1, 1}}), 0.28, 0.15);
    return out;
}

Track playButton(Random&) {   // boing
    Track out = tone(0.35, 260, 620);
    shape(out, [](double t) { return (1 + 0.3 * std::sin(2 * M_PI * 18 * t)) * std::exp2(-t / 0.1); });
    return out;
}

Track sparkle(Random& random) {   // stars twinkling
    Track out;
    for (int i = 0; i < 16; ++i)
        mixAt(out, struck(0.15, random.between(2500, 6000), 0.03, {{1, 1}}), random.between(0, 0.75), 0.5);
    return out;
}

struct Recipe {
    std::string_view key;   // the name without "sounds/" and its extension
    Track (*make)(Random&);
};

constexpr Recipe Recipes[] = {
    {.key = "intro/clock", .make = clockTick},
    {.key = "intro/shower", .make = shower},
    {.key = "intro/rubbing_soap", .make = soapRub},
    {.key = "intro/rub", .make = rub},
    {.key = "intro/towel_use", .make = towel},
    {.key = "intro/teeth-brush", .make = toothBrush},
    {.key = "intro/water-guggling", .make = gurgle},
    {.key = "scene1/eating", .make = eating},
    {.key = "scene1/drink", .make = drink},
    {.key = "scene1/comb", .make = comb},
    {.key = "scene1/bicycle-bell", .make = bicycleBell},
    {.key = "scene1/bicycle-loop", .make = bicycleRide},
    {.key = "scene2/thumb", .make = thumb},
    {.key = "s_3_4_5_6/openingCloth", .make = clothOpening},
    {.key = "s_3_4_5_6/inchesTapeMeasuringSound", .make = tapeMeasure},
    {.key = "s_3_4_5_6/scissor_Loop", .make = scissors},
    {.key = "s_3_4_5_6/dragCloth", .make = dragCloth},
    {.key = "s_3_4_5_6/ironingCloth", .make = ironing},
    {.key = "s_3_4_5_6/chalk", .make = chalk},
    {.key = "sewing", .make = sewing},
    {.key = "completion", .make = completion},
    {.key = "splash", .make = splash},
    {.key = "Camera", .make = camera},
    {.key = "selection", .make = selection},
    {.key = "item-Pick", .make = pick},
    {.key = "item-dragged", .make = drop},
    {.key = "pop_up_close", .make = popupClose},
    {.key = "popup-come", .make = popupCome},
    {.key = "playBtn", .make = playButton},
    {.key = "star-particles-2", .make = sparkle},
};

// Every effect rises from silence and ends on it, whether its recipe rings on or not, so neither
// starting nor stopping it clicks; the rise is short enough to keep a click's own snap.
constexpr double Rise = 0.002, Fall = 0.03;

Pcm toPcm(Track track, double peak) {
    normalise(track, peak);
    fadeEnds(track, Rise, Fall);
    Pcm out;
    out.rate = Rate;
    out.samples = std::move(track);
    return out;
}

}  // namespace

bool hasEffect(const std::string& key) {
    for (const Recipe& recipe : Recipes)
        if (recipe.key == key) return true;
    return false;
}

Pcm synthEffect(const std::string& key) {
    for (const Recipe& recipe : Recipes)
        if (recipe.key == key) {
            Random random(nameHash(key));
            return toPcm(recipe.make(random), 0.7);
        }
    return {};
}

Pcm synthTone(const std::string& name) {
    const double hertz = 300 + nameHash(name) % 1200;
    Track out = tone(0.15, hertz, hertz);
    return toPcm(std::move(out), 0.3);
}

}  // namespace assetgen
