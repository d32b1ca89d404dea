/*
 * Plays music and effects through the engine's audio object and runs the button that switches the
 * music on and off. Starting and stopping music depend on this object's own copy of the switch,
 * while volume changes and effects go straight to the engine. A tap goes from the button through
 * the callback to the toggle, which changes the copy, the stored key, the engine's volume and the
 * picture together. Showing and hiding the button do nothing until one has been added to a layer.
 */
#include "toolkit/music.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/nodes/menu.h"
#include "shell/keys.h"

namespace {

const char* const SoundOnPicture = "soundOn.png";
const char* const SoundOffPicture = "soundOff.png";
const int SoundMenuZ = 2;

// The button's pulse: down to 0.8 and back, 0.2 s each way.
const double PulseSeconds = 0.2;
const float PulseScale = 0.8f;

const char* pictureFor(bool soundOn) { return soundOn ? SoundOnPicture : SoundOffPicture; }

}  // namespace

Music::Music() : soundOn_(keys::soundState.get()), effectsOn_(keys::effectState.get()) {
    // The volume belongs to the engine, not to this object, so making a new one sets it again from
    // the stored switch.
    setbackGroundMusicVolume(soundOn_ ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const std::string& file) {
    if (soundOn_) engine::get().audio.playMusic(file, true);
}

void Music::stopbackGroundMusic() {
    if (soundOn_) engine::get().audio.stopMusic();
}

void Music::setbackGroundMusicVolume(float volume) { engine::get().audio.setMusicVolume(volume); }

void Music::playEffect(const std::string& file, bool loop) {
    engine::get().audio.playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopAllEffect() { engine::get().audio.stopAllEffects(); }

void Music::addSoundButton(float x, float y, engine::Node* layer) { addSoundButton(engine::Point(x, y), layer); }

void Music::addSoundButton(engine::Point position, engine::Node* layer) {
    const char* picture = pictureFor(soundOn_);
    // The callback holds a bare `this`, so this object must live as long as the button can be
    // tapped.
    soundButton_ = engine::ImageButton::make(picture, picture,
                                             [this](engine::ImageButton* sender) { menuSoundCallback(sender); });
    soundButton_->setPosition(position);
    soundMenu_ = engine::Menu::make({soundButton_});
    soundMenu_->setPosition(0, 0);
    layer->add(soundMenu_, SoundMenuZ);
}

void Music::menuSoundCallback(engine::Node* sender) {
    if (sender && sender == soundButton_) toggleSound();
}

void Music::toggleSound() {
    // The exit dialog of a gameplay scene holds the touches: the button does nothing under it, as
    // the main menu's, whose menu its dialog disables.
    if (keys::touchStateParentScene.get()) return;
    const bool gateOpen = keys::touchState.get();
    if (soundButton_) {
        soundButton_->run(engine::chain(engine::smooth(engine::growTo(PulseSeconds, PulseScale)),
                                        engine::smooth(engine::growTo(PulseSeconds, 1.0f))));
    }
    // With the touch gate closed the button still pulses, but the switch, the key and the volume
    // stay as they were.
    if (!gateOpen) return;
    soundOn_ = !soundOn_;
    keys::soundState.set(soundOn_);
    // Only the volume changes here: the toggle neither starts nor stops a track.
    setbackGroundMusicVolume(soundOn_ ? 1.0f : 0.0f);
    if (soundButton_) soundButton_->setPictures(pictureFor(soundOn_), pictureFor(soundOn_));
}

void Music::showSoundBtn() {
    if (!soundMenu_) return;
    soundMenu_->setVisible(true);
    soundMenu_->setEnabled(true);
}

void Music::hideSoundBtn() {
    if (!soundMenu_) return;
    soundMenu_->setVisible(false);
    soundMenu_->setEnabled(false);
}
