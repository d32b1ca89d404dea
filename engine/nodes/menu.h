#pragma once
// A menu of image buttons. The menu registers one touch listener (scene-graph priority, swallowing
// the touches it claims): a touch that begins on an enabled, visible item selects it, and ending the
// touch on the same item presses it.
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/sprite.h"

namespace engine {

class TouchListener;

class ImageButton : public Sprite {
public:
    using Press = std::function<void(ImageButton* sender)>;
    static ImageButton* make(const std::string& normal, const std::string& selected, Press press);
    void setPictures(const std::string& normal, const std::string& selected);
    const std::string& normalPicture() const { return normal_; }
    const std::string& selectedPicture() const { return selected_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void press();                       // runs the callback as if tapped
    void showSelected(bool on);         // the selected picture while a finger is on it
    const char* kind() const override { return "button"; }

private:
    ImageButton() = default;
    std::string normal_, selected_;
    Press press_;
    bool enabled_ = true;
};

class Menu : public Node {
public:
    static Menu* make(const std::vector<ImageButton*>& items);
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    const char* kind() const override { return "menu"; }
    void enter() override;              // registers the touch listener
    void cleanup() override;            // the listener goes with the node

private:
    Menu() = default;
    ImageButton* itemAt(Point world) const;
    void select(ImageButton* item);
    bool enabled_ = true;
    ImageButton* selected_ = nullptr;
    TouchListener* listener_ = nullptr;  // held by the input router once registered
};

}  // namespace engine
