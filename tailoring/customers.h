#pragma once
// The four customers of the tailoring scene: every way in which one order differs from another is
// a field of `Customer`, and the four rows below are the whole of it. Fields follow the order in
// which an order plays: the scene as a whole, the table work, the pattern work, the sewing machine
// and the hand-over.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace customers {

// One thing a step lets the player hear: a sound file, a voice clip ("sounds/dressing/N.mp3") or
// the completion cue (the completion sound and the completion burst).
struct Cue {
    enum class Kind { Sound, Voice, Completion };
    Kind kind = Kind::Sound;
    const char* file = nullptr;  // Sound
    int voice = 0;               // Voice
};
using Cues = std::vector<Cue>;

inline Cue sound(const char* file) { return {Cue::Kind::Sound, file, 0}; }
inline Cue voice(int n) { return {Cue::Kind::Voice, nullptr, n}; }
inline Cue completion() { return {Cue::Kind::Completion, nullptr, 0}; }

// "sounds/dressing/" + n + ".mp3"
std::string voiceFile(int n);

// The designs a customer can choose, 0 to DesignCount - 1 (the panel's "gridDress" tiles).
constexpr int DesignCount = 6;

// Designs as a set, for the dressing rows that apply to some designs only.
using Designs = unsigned;
static_assert(DesignCount < 32, "a set of designs is one bit per design, with room for Always");
constexpr Designs designs(std::initializer_list<int> list) {
    Designs set = 0;
    for (int s : list) set |= 1u << s;
    return set;
}
constexpr Designs AllDesigns = (1u << DesignCount) - 1;   // each valid design
constexpr Designs Always = ~0u;        // whatever the stored design, even one out of range
// The store may hold a design the scene never wrote; steps that branch on it then do nothing.
inline bool isDesign(int s) { return s >= 0 && s < DesignCount; }
inline bool inDesigns(Designs set, int s) { return set == Always || (isDesign(s) && (set & (1u << s))); }

// One change made to the customer's bone tree when the customer is dressed, for the designs it
// names: the node under the customer node, the part suffix of its new picture ("/s", "/p", "/r",
// "/l", "/ra", "/la"; null keeps the picture) and what happens to its visibility. A picture is
// only ever set for a valid design.
struct DressChange {
    enum class Show { Keep, Show, Hide };
    const char* path;
    const char* part;
    Show show;
    Designs when;
};
using Dressing = std::vector<DressChange>;

struct Customer {
    // --- the scene as a whole -------------------------------------------------------------
    const char* sceneClass;         // the screen's class name
    const char* rootLayout;
    const char* designLayout;
    const char* customerNode;       // the root layout's child showing the customer
    const char* customerTimeline;
    const char* folder;             // picture folder of cloths, design pieces, machine and bag
    bool designPausedAtStart;       // the design timeline waits at frame 60 from creation
    int sewingPasses;
    const char* nextScene;          // where the next button leads
    int level;                      // the number given to the level-end popup
    bool gameEnd;                   // the popup shows the game end rather than the level end
    bool rewardedVideoAtEntry;      // the entry asks for a rewarded video, not an interstitial

    // --- table work -------------------------------------------------------------------------
    Cues clothPicked;               // A: the pick sound
    Cues afterPick;                 // B: 1 s after a pick
    Cues clothDone;                 // C: "done" tapped
    Cues afterDone;                 // D: 1 s after "done"
    Cues measured;                  // E: 4 s after the measuring tap
    Cues clothCut;                  // F: 2.67 s after the cutting tap
    Cues sprayed;                   // G: 3 s after the spraying tap
    bool stopBeforePickup;          // H: picking up a tool cuts the running effects first
    int ironThreshold;              // I: the wrinkles' opacity at which the iron is done
    int straightenerThreshold;      // I: ... and the straightener
    int ironVoice;                  // J: voice when the iron is done
    int straightenerVoice;          // J: ... and the straightener
    Cues afterIron;                 // K: 0.5 s after the iron is done

    // --- pattern work ---------------------------------------------------------------------
    int designFrames[DesignCount];  // where the design timeline shows each design
    Cues panelDone;                 // the panel's "done" tapped
    bool stopBeforePatternTools;    // the chalk and the scissor cut the running effects first
    Cues chalked;                   // A: 6.66 s after the chalk tap
    Cues patternCut;                // B: 14 s after the pattern-cutting tap
    Cues machineArrives;            // 15 s after the pattern-cutting tap

    // --- sewing machine -------------------------------------------------------------------
    Cues needleTicked;
    Cues threadPicked;
    Cues threadTicked;
    Cues sewingReady;               // 1 s after the thread tick
    Cues secondPassReady;           // 3.33 s after the first pass, when there are two
    Cues finishing;                 // the start of the finishing sequence

    // --- hand-over ------------------------------------------------------------------------
    int paymentVoices[3];           // A: 1 s after each payment item
    Cues bagTapped;                 // B
    Cues dressingStarts;            // before the new clothes are put on
    Dressing dressing;
    Cues dressed;                   // after the new clothes, before the completion cue
    Cues newDressShown;             // after "showCustomerNewDress" has started
};

// A customer's picture prefixes for one design, each the folder, a kind and the design number:
// the design panel's pieces and sketch ("part2/style"), the machine's pieces and the dressed
// customer's ("machine/style"), and the shopping bag's dress ("bag/style").
std::string designPictures(const Customer& customer, int design);
std::string machinePictures(const Customer& customer, int design);
std::string bagPictures(const Customer& customer, int design);

extern const Customer mother;
extern const Customer girl;
extern const Customer boy;
extern const Customer father;

// The four rows, in the order the customers come.
const std::array<const Customer*, 4>& all();

}  // namespace customers
