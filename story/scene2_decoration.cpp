// Scene 2's decoration: three buttons choose a category, a strip of six thumbnails shows its
// choices, and a tapped thumbnail flies to the category's target in the shop, which then shows it.
#include <string>

#include "engine/actions/action.h"
#include "engine/nodes/emitter.h"
#include "engine/nodes/sprite.h"
#include "story/game_play_scene2.h"
#include "story/random_clip.h"

namespace {

const char* const Targets[] = {"wood", "rack", "displayPiece"};  // by category
const char* const FolderPrefix = "scene2/deco/item";              // + category + "/"

// The grid: one page per category, one row of six thumbnails, in the grid's own coordinates.
const int PagesInUse = 3, RowsInUse = 1, ItemsInUse = 6;
// Buttons are named from this number on, here btn0 to btn2, and a button's offset from it is its
// category.
const int FirstButton = 0, ButtonCount = 3;
const engine::Point Cells[ItemsInUse] = {
    {62.3f, 67.86f}, {156.77f, 67.86f}, {253.1f, 67.86f}, {344.67f, 67.86f}, {440.42f, 67.86f}, {531.05f, 67.86f},
};
const int ThumbnailZ = 3;

// A button's pulse.
const double PulseSeconds = 0.15;
// The pulse shrinks to this scale, waits and grows back, 0.15 s each, so it lasts 0.45 s.
const float PulseScale = 0.75f;

// The flight of a chosen picture.
const int FlightZ = 5;
const float FlightStartScale = 0.15f, FlightEndScale = 0.35f;
const double FlightSeconds = 0.7;
const int ArrivalVoices = 17;     // "sounds/dressing/0.mp3" .. "16.mp3"
const int ThumbnailVoices = 5;    // "sounds/dressingF/0.mp3" .. "4.mp3"

}  // namespace

// Fills in the grid's sizes first, since the loops below and the other decoration methods run on
// them, then resolves the buttons, grid and targets and makes the thumbnails.
void GamePlayScene2::makeDecoration() {
    pages = PagesInUse;
    rowsPerPage = RowsInUse;
    itemsPerRow = ItemsInUse;
    firstButton = FirstButton;
    buttonCount = ButtonCount;
    for (int k = 0; k < buttonCount; ++k)
        buttons_[static_cast<size_t>(k)] = shop_->child("btn" + std::to_string(firstButton + k));
    grid_ = shop_->child("grid");
    for (int c = 0; c < Categories; ++c) {
        const size_t i = static_cast<size_t>(c);
        targets_[i] = engine::as<engine::Sprite>(shop_->child(Targets[c]));
        // Must be set before the thumbnails are made, because their paths start with it: category
        // 1, item 4 loads "scene2/deco/item1/small/4.png".
        folders_[i] = FolderPrefix + std::to_string(c) + "/";
    }
    for (int c = 0; c < pages; ++c)
        for (int r = 0; r < rowsPerPage; ++r)
            for (int k = 0; k < itemsPerRow; ++k) {
                const int n = r * itemsPerRow + k;
                engine::Sprite* thumb = engine::Sprite::make(folders_[static_cast<size_t>(c)] + "small/" +
                                                             std::to_string(n) + ".png");
                // The cell depends on the column alone, so a second row would lie exactly over the
                // first.
                thumb->setPosition(Cells[k]);
                grid_->add(thumb, ThumbnailZ);
                // Thumbnails of different categories share the same cells, so all start hidden and
                // gridFun() shows one row at a time.
                thumb->setVisible(false);
                thumbnails_[static_cast<size_t>(c)][static_cast<size_t>(r)][static_cast<size_t>(k)] = thumb;
            }
}

// Hides every thumbnail before showing the current row of the current category, so no earlier
// choice stays visible beneath it.
void GamePlayScene2::gridFun() {
    for (int page = 0; page < pages; ++page)
        for (int row = 0; row < rowsPerPage; ++row)
            for (int item = 0; item < itemsPerRow; ++item) thumbnail(page, row, item)->setVisible(false);
    for (int item = 0; item < itemsPerRow; ++item) thumbnail(currentCategory, currentRow, item)->setVisible(true);
}

// Returns true when the touch hit a button, and stops at the first hit. Pressing the button of the
// category already shown just shows its row again.
bool GamePlayScene2::pressDecorationButton(engine::Point p) {
    for (int k = firstButton; k < firstButton + buttonCount; ++k) {
        engine::Node* button = buttons_[static_cast<size_t>(k - firstButton)];
        if (!touches(button, p)) continue;
        button->run(engine::chain(engine::growTo(PulseSeconds, PulseScale), engine::wait(PulseSeconds),
                                  engine::growTo(PulseSeconds, 1.0f)));
        playEffect("sounds/selection.mp3", false);
        // Set before gridFun(), which reads it to decide which row to show.
        currentCategory = k - firstButton;
        grid_->setVisible(true);
        gridFun();
        return true;
    }
    return false;
}

// The current category must be a valid index, as it is used to look up thumbnails before their
// visibility is tested.
void GamePlayScene2::pickThumbnail(engine::Point p) {
    // The grid's own space, from the touch's world point.
    const engine::Point inGrid = grid_->toLocal(toWorld(p));
    const size_t category = static_cast<size_t>(currentCategory);
    for (int r = 0; r < rowsPerPage; ++r)
        for (int k = 0; k < itemsPerRow; ++k) {
            engine::Sprite* thumb = thumbnail(currentCategory, r, k);
            // The bounds are in the grid's space, hence the converted point. The visibility tests
            // make touches do nothing while the grid or the row is hidden.
            if (!thumb->visible() || !grid_->visible() || !thumb->bounds().contains(inGrid)) continue;
            playEffect(story::randomClip("sounds/dressingF/", ThumbnailVoices), false);
            const int n = r * itemsPerRow + k;
            // The large picture has the same number as its thumbnail, one folder up: "small/4.png"
            // stands for "4.png".
            chosenPicture = folders_[category] + std::to_string(n) + ".png";
            updateTexture(currentCategory, chosenPicture, thumb, targets_[category], n);
            break;  // one thumbnail per row and touch
        }
}

// Flies a new sprite from the thumbnail to the target, so the thumbnail itself stays in the grid.
// The target changes only when the flight lands, 0.7 s later.
void GamePlayScene2::updateTexture(int category, const std::string& picture, engine::Sprite* source,
                                   engine::Sprite* target, int) {
    // The flight lives on the layer, which the banner squeeze scales: its ends are the world
    // points of both sprites taken into the layer's own space.
    const auto onLayer = [this](engine::Sprite* sprite) {
        return toLocal(sprite->parent() ? sprite->parent()->toWorld(sprite->position()) : sprite->position());
    };
    const engine::Point from = onLayer(source);
    // Taken once at the start: the flight does not follow a target that moves meanwhile.
    const engine::Point to = onLayer(target);

    engine::Sprite* flying = engine::Sprite::make(picture);
    flying->setPosition(from);
    flying->setScale(FlightStartScale);
    add(flying, FlightZ);

    engine::Emitter* trail = moveParticle_;
    trail->setPosition(from);
    trail->restart();
    // Covers the same ends in the same time as the picture, and stops emitting on arrival.
    trail->run(engine::chain(engine::glideTo(FlightSeconds, to), engine::call([trail] { trail->stop(); })));

    // The bursts run opposite to the categories: category 0 uses dressBurst4_ and category 2 uses
    // dressBurst2_. A category out of range gets no burst, but its picture still lands.
    engine::Emitter* const bursts[Categories] = {dressBurst4_, dressBurst3_, dressBurst2_};
    engine::Emitter* burst = category >= 0 && category < Categories ? bursts[category] : nullptr;
    flying->run(engine::chain(
        engine::together(engine::smooth(engine::glideTo(FlightSeconds, to)),
                         engine::smooth(engine::growTo(FlightSeconds, FlightEndScale))),
        engine::call([this, flying, target, picture, burst] {
            // The picture's path was captured by value, since chosenPicture may have been replaced
            // by another pick during the flight.
            target->setVisible(true);
            target->setPicture(picture);
            playEffect(story::randomClip("sounds/dressing/", ArrivalVoices), false);
            if (burst) {
                playEffect("sounds/completion.mp3", false);
                burst->restart();
            }
            // Comes last, as the flying sprite is not needed once the target shows the picture.
            flying->removeFromParent();
        })));
}
