#include "engine/nodes/menu.h"

#include "engine/input/listeners.h"
#include "engine/input/router.h"
#include "engine/stage/view.h"

namespace engine {

ImageButton* ImageButton::make(const std::string& normal, const std::string& selected, Press press) {
    auto* button = new ImageButton();
    button->releaseLater();
    button->press_ = std::move(press);
    button->setPictures(normal, selected);
    return button;
}

void ImageButton::setPictures(const std::string& normal, const std::string& selected) {
    normal_ = normal;
    selected_ = selected;
    load(normal_, false);
}

void ImageButton::showSelected(bool on) {
    const std::string& file = on && !selected_.empty() ? selected_ : normal_;
    if (file == picture()) return;
    const Extent keep = size();  // the touch area must not jump while a finger is on it
    load(file, false);
    setSize(keep);
}

void ImageButton::press() {
    if (!enabled_ || !press_) return;
    Held<ImageButton> keep(this);  // the callback may take the button out of its tree
    Press callback = press_;       // and may even replace it
    callback(this);
}

Menu* Menu::make(const std::vector<ImageButton*>& items) {
    auto* menu = new Menu();
    menu->releaseLater();
    if (menu->context()) menu->setSize(menu->context()->view.design());
    for (auto* item : items)
        if (item) menu->add(item);
    return menu;
}

// Hidden anywhere up the tree means not on screen, so not touchable.
static bool shown(const Node* node) {
    for (; node; node = node->parent())
        if (!node->visible()) return false;
    return true;
}

ImageButton* Menu::itemAt(Point world) const {
    const Point local = toLocal(world);
    const auto& items = children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {  // the item drawn on top first
        auto* button = dynamic_cast<ImageButton*>(*it);
        if (button && button->enabled() && button->visible() && button->bounds().contains(local))
            return button;
    }
    return nullptr;
}

void Menu::select(ImageButton* item) {
    if (selected_) selected_->showSelected(false);
    selected_ = item;
    if (selected_) selected_->showSelected(true);
}

void Menu::enter() {
    Node::enter();
    if (listener_) return;  // entering again after an exit keeps the one listener
    listener_ = TouchListener::make();
    listener_->swallow = true;
    listener_->began = [this](const Touch& touch) {
        if (!enabled_ || !shown(this)) return false;
        select(itemAt(touch.location));
        return selected_ != nullptr;
    };
    // Only the item the touch began on can be pressed; it shows pressed while the finger is on it.
    listener_->moved = [this](const Touch& touch) {
        if (selected_) selected_->showSelected(itemAt(touch.location) == selected_);
    };
    listener_->ended = [this](const Touch& touch) {
        Held<Menu> keep(this);  // a press may remove the menu from its scene
        ImageButton* pressed = selected_ && itemAt(touch.location) == selected_ ? selected_ : nullptr;
        Held<ImageButton> keepItem(pressed);
        select(nullptr);
        if (pressed) pressed->press();
    };
    listener_->cancelled = [this](const Touch&) { select(nullptr); };
    context()->input.addTouch(listener_, this);
}

void Menu::cleanup() {
    listener_ = nullptr;  // Node::cleanup drops it from the router
    selected_ = nullptr;
    Node::cleanup();
}

}  // namespace engine
