// Which sound is what: the voices with the words each says at its moment in the game, the music,
// and the effects (`effects.cpp` holds their recipes). A sound is known by its key, the name
// without "sounds/" and its extension, so "popup-come.mp3" and "sounds/popup-come.mp3" are one.
#include <string_view>

#include "tools/assetgen/sound.h"

namespace assetgen {

namespace {

struct Line {
    std::string_view key;
    std::string_view words;
};

constexpr Line Voices[] = {
    // the main menu
    {.key = "welcome", .words = "Welcome!"},
    {.key = "letsPlay", .words = "Let's play!"},
    // the story scenes' opening popups: the alarm clock, the messy room, the shop's door
    {.key = "popup0", .words = "Good morning! Time to wake up. Tap the alarm clock!"},
    {.key = "popup1", .words = "What a messy room! Let's tidy up."},
    {.key = "popup2", .words = "Here is your shop! Press your thumb on the door to open it."},
    // praise after each task and dressing step, and for each decoration
    {.key = "dressing/0", .words = "Great!"},
    {.key = "dressing/1", .words = "Well done!"},
    {.key = "dressing/2", .words = "Wonderful!"},
    {.key = "dressing/3", .words = "Very good!"},
    {.key = "dressing/4", .words = "Awesome!"},
    {.key = "dressing/5", .words = "Super!"},
    {.key = "dressing/6", .words = "You did it!"},
    {.key = "dressing/7", .words = "Excellent!"},
    {.key = "dressing/8", .words = "Perfect!"},
    {.key = "dressing/9", .words = "Nice work!"},
    {.key = "dressing/10", .words = "Fantastic!"},
    {.key = "dressing/11", .words = "Good job!"},
    {.key = "dressing/12", .words = "Beautiful!"},
    {.key = "dressing/13", .words = "Amazing!"},
    {.key = "dressing/14", .words = "Lovely!"},
    {.key = "dressing/15", .words = "How pretty!"},
    {.key = "dressing/16", .words = "Hooray!"},
    // decorating the shop
    {.key = "dressingF/0", .words = "So pretty!"},
    {.key = "dressingF/1", .words = "That looks nice!"},
    {.key = "dressingF/2", .words = "I love it!"},
    {.key = "dressingF/3", .words = "What a lovely shop!"},
    {.key = "dressingF/4", .words = "Beautiful!"},
    // an item put away in the basket or the tool box
    {.key = "scene1/0", .words = "In it goes!"},
    {.key = "scene1/1", .words = "Nice and tidy!"},
    {.key = "scene1/2", .words = "That one goes here!"},
    {.key = "scene1/3", .words = "Good!"},
    {.key = "scene1/4", .words = "Neat!"},
    {.key = "scene1/5", .words = "Well done!"},
    // breakfast, after each bite and sip
    {.key = "scene1/eating/0", .words = "Yummy!"},
    {.key = "scene1/eating/1", .words = "Delicious!"},
    {.key = "scene1/eating/2", .words = "Mmm, tasty!"},
    {.key = "scene1/eating/3", .words = "So good!"},
    {.key = "scene1/eating/4", .words = "Num num num!"},
    {.key = "scene1/eating/5", .words = "I love it!"},
    // the end of a level, and the finished dress
    {.key = "congratulation", .words = "Congratulations!"},
    {.key = "dress_ready", .words = "The dress is ready!"},
};

const std::string_view MusicKey = "bg";

// Bit rates: speech at the synthesiser's 22050 Hz in mono, effects at 44100 Hz in mono, the
// music in stereo, as a studio would deliver each.
constexpr int VoiceKbps = 64, EffectKbps = 96, MusicKbps = 128;

std::string keyOf(const std::string& name) {
    std::string key = name.rfind("sounds/", 0) == 0 ? name.substr(7) : name;
    const size_t dot = key.rfind('.');
    return dot == std::string::npos || key.find('/', dot) != std::string::npos ? key : key.substr(0, dot);
}

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

SoundKind soundKindOf(const std::string& name, std::string* words) {
    const std::string key = keyOf(name);
    for (const Line& line : Voices)
        if (line.key == key) {
            if (words) *words = line.words;
            return SoundKind::Voice;
        }
    if (key == MusicKey) return SoundKind::Music;
    return hasEffect(key) ? SoundKind::Effect : SoundKind::Unknown;
}

bool makeSound(const std::string& name, std::vector<uint8_t>& file, std::string& error) {
    std::string words;
    Pcm pcm;
    int kbps = EffectKbps;
    switch (soundKindOf(name, &words)) {
        case SoundKind::Voice:
            if (!speak(words, pcm, error)) return false;
            kbps = VoiceKbps;
            break;
        case SoundKind::Music:
            pcm = synthMusic();
            kbps = MusicKbps;
            break;
        case SoundKind::Effect: pcm = synthEffect(keyOf(name)); break;
        case SoundKind::Unknown: pcm = synthTone(name); break;
    }
    file = endsWith(name, ".wav") ? encodeWav(pcm) : encodeMp3(pcm, kbps);
    if (file.empty()) error = "the MP3 encoder refused " + name;
    return !file.empty();
}

}  // namespace assetgen
