#pragma once
// The sound manager every screen carries as its second base: background music, sound effects and
// the music on/off button.
//
// Each object copies the music switch ("soundState") when it is made; later changes of the key do
// not reach objects that already exist, so a scene and its overlays may disagree until remade.
// The button and its menu belong to the layer they were added to; this object only points at them.
#include <string>

#include "engine/core/geometry.h"

namespace engine {
class ImageButton;
class Menu;
class Node;
}  // namespace engine

class Music {
public:
    Music();
    ~Music() = default;

    void playbackGroundMusic(const std::string& file);   // looping; only while the switch is on
    void stopbackGroundMusic();                          // only while the switch is on
    void setbackGroundMusicVolume(float volume);
    void playEffect(const std::string& file, bool loop); // always, at full gain
    void stopAllEffect();

    void addSoundButton(float x, float y, engine::Node* layer);
    void addSoundButton(engine::Point position, engine::Node* layer);
    void menuSoundCallback(engine::Node* sender);
    void toggleSound();                                  // nothing while the exit dialog holds the touches
    void showSoundBtn();
    void hideSoundBtn();

    bool soundOn() const { return soundOn_; }
    bool effectsOn() const { return effectsOn_; }
    engine::ImageButton* soundButton() const { return soundButton_; }
    engine::Menu* soundMenu() const { return soundMenu_; }

private:
    bool soundOn_ = false;
    bool effectsOn_ = false;                       // kept as a copy only: nothing acts on it
    engine::ImageButton* soundButton_ = nullptr;   // not owned
    engine::Menu* soundMenu_ = nullptr;            // not owned: the layer holds it
};
