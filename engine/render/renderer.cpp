// The renderer: the scene tree walked into one list in drawing order, each node drawn through the
// software canvas into RGBA pixels.
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "engine/render/band_pool.h"
#include "engine/render/damage.h"
#include "engine/render/picture_cache.h"
#include "engine/render/software_canvas.h"
#include "engine/stage/stage.h"
#include "engine/stage/view.h"
#include "engine/textures/textures.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {

// A phone's big cores are few; past four, the bands of a frame are too thin to pay for the wakes.
constexpr unsigned MostDrawThreads = 4;

// One node to draw, with everything the walk worked out for it.
struct Item {
    Node* node;
    Affine world;
    float opacity;
};

// Tree order: a node after its children with z < 0 and before those with z >= 0.
void collect(Node* node, const Affine& parentWorld, float parentOpacity, std::vector<Item>& out) {
    if (!node->visible()) return;
    Affine world = node->toParent().then(parentWorld);
    float opacity = parentOpacity * (node->opacity() / 255.0f);
    const auto& children = node->children();
    size_t i = 0;
    for (; i < children.size() && children[i]->z() < 0; ++i) collect(children[i], world, opacity, out);
    out.push_back({node, world, opacity});
    for (; i < children.size(); ++i) collect(children[i], world, opacity, out);
}

}  // namespace

void drawNodes(Canvas& canvas, Node* scene, Node* fadingOut, float fade) {
    thread_local std::vector<Item> items;   // reused: a frame allocates nothing once warm
    auto drawTree = [&](Node* root, float opacity) {
        if (!root || opacity <= 0) return;
        items.clear();
        collect(root, Affine::identity(), opacity, items);
        // Global z first; the stable sort keeps tree order among equals.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& l, const Item& r) { return l.node->globalZ() < r.node->globalZ(); });
        for (auto& item : items) item.node->draw(canvas, item.world, item.opacity);
    };
    drawTree(scene, 1.0f);
    // The scene being left lies over the new one and fades away as `fade` goes from 0 to 1.
    if (fadingOut) drawTree(fadingOut, 1.0f - std::clamp(fade, 0.0f, 1.0f));
}

struct Renderer::LastFrame {
    std::vector<DrawCall> calls;
    std::vector<std::weak_ptr<const Texture>> pictures;
    std::vector<DrawCall> spare;   // the calls before, their room kept for the next frame's
    ImageView target;
    Node* scene = nullptr;
    int held = 0;   // calls in a row that left this frame up for a new screen's pictures
    bool valid = false;
};

Renderer::Renderer(const View& view, Trace& trace)
    : view_(view), trace_(trace), pictures_(std::make_unique<PictureCache>()), last_(std::make_unique<LastFrame>()),
      bands_(std::make_unique<BandPool>(BandPool::usableCores(MostDrawThreads))) {}

Renderer::~Renderer() = default;

bool Renderer::allocate(png::Pixels& pixels, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (pixels.rgba && pixels.width == width && pixels.height == height) return true;
    if (pixels.allocate(width, height)) return true;
    trace_.error("render: no memory for a frame of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels");
    return false;
}

void Renderer::drawInBands(unsigned threads, int64_t leastBandPixels) {
    bands_ = std::make_unique<BandPool>(threads);
    leastBandPixels_ = leastBandPixels;
}

void Renderer::resize(int widthPixels, int heightPixels) { allocate(frame_, widthPixels, heightPixels); }

void Renderer::drawFrame(Node* scene, Node* fadingOut, float fade) {
    if (!frame_.rgba) {
        Extent pixels = view_.windowPixels();
        resize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    }
    draw(frame(), scene, fadingOut, fade);
}

std::shared_ptr<png::Pixels> Renderer::drawPhoto(Node* scene) {
    // The design as the screen shows it: under letterbox the bands are not part of the photo.
    const Box pixels = view_.viewport();
    auto photo = std::make_shared<png::Pixels>();
    if (!allocate(*photo, static_cast<int>(pixels.width), static_cast<int>(pixels.height))) return nullptr;
    draw(photo->view(), scene);
    return photo;
}

size_t Renderer::trim() {
    pictures_->sweep();
    const size_t calls = (last_->calls.capacity() + last_->spare.capacity()) * sizeof(DrawCall) +
                         last_->pictures.capacity() * sizeof(std::weak_ptr<const Texture>);
    last_ = std::make_unique<LastFrame>();
    return calls;
}

void Renderer::drawFrame(const Stage& stage) { drawFrame(stage.running(), stage.leaving(), stage.fadeProgress()); }

void Renderer::draw(const ImageView& target, const Stage& stage) {
    draw(target, stage.running(), stage.leaving(), stage.fadeProgress());
}

Renderer::Drawn Renderer::drawChanges(const ImageView& target, bool kept, const Stage& stage) {
    return drawChanges(target, kept, stage.running(), stage.leaving(), stage.fadeProgress());
}

void Renderer::draw(const ImageView& target, Node* scene, Node* fadingOut, float fade) {
    if (target.empty()) return;
    SoftwareCanvas canvas(target, view_.design(), *pictures_, {}, {.pool = bands_.get(), .leastPixels = leastBandPixels_});
    drawNodes(canvas, scene, fadingOut, fade);
    canvas.finish();
    pictures_->sweep();
}

Renderer::Drawn Renderer::drawChanges(const ImageView& target, bool kept, Node* scene, Node* fadingOut, float fade) {
    if (target.empty()) return Drawn::Unchanged;
    LastFrame& last = *last_;
    SoftwareCanvas canvas(target, view_.design(), *pictures_, std::move(last.spare), {.pool = bands_.get(), .leastPixels = leastBandPixels_});
    drawNodes(canvas, scene, fadingOut, fade);
    const PixelBox whole{0, 0, target.width, target.height};
    const bool sameSize = last.valid && last.target.width == target.width && last.target.height == target.height;
    if (sameSize && canvas.waiting() && scene != last.scene && last.held < holdFrames_) {
        // The first call comes in the frame that made the new screen, which has spent its time.
        if (last.held++ > 0) decodeWaiting(canvas.calls());
        last.spare = canvas.takeCalls();
        return Drawn::Unchanged;
    }
    Drawn drawn = Drawn::Whole;
    if (sameSize) {
        for (size_t i = 0; i < last.calls.size(); ++i)
            if (last.pictures[i].expired()) last.calls[i].texture = nullptr;
        std::vector<PixelBox> parts = changedParts(last.calls, canvas.calls(), whole);
        const bool samePixels = kept && last.target.rgba == target.rgba && last.target.stride == target.stride;
        if (parts.empty()) {
            drawn = Drawn::Unchanged;
        } else if (samePixels && !(parts.size() == 1 && parts[0].width == whole.width && parts[0].height == whole.height)) {
            for (const PixelBox& part : parts) canvas.draw(part);
            drawn = Drawn::Part;
        }
    }
    if (drawn == Drawn::Whole) canvas.draw(whole);
    if (drawn != Drawn::Unchanged) {
        last.spare = std::move(last.calls);
        last.calls = canvas.takeCalls();
        last.pictures.clear();
        for (const DrawCall& call : last.calls) last.pictures.push_back(call.texture->weak_from_this());
        last.target = target;
        last.scene = scene;
        last.held = 0;
        last.valid = true;
    } else {
        last.spare = canvas.takeCalls();
    }
    pictures_->sweep();
    return drawn;
}

void Renderer::decodeWaiting(const std::vector<DrawCall>& calls) {
    // A held call draws nothing: its time is the engine thread's to decode beside the helpers. A
    // picture is begun only if, at the pace of the last one decoded here, it ends within the
    // call's time; the larger ones are left to the helpers.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (const DrawCall& call : calls) {
        Texture& texture = *call.texture;
        if (texture.ready()) continue;
        const double pixels = double(texture.width()) * texture.height();
        const Clock::time_point before = Clock::now();
        if (std::chrono::duration<double>(before - start).count() + pixels * heldSecondsPerPixel_ > heldDecodeSeconds_)
            continue;
        if (!texture.decodeUnlessBegun()) continue;
        const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
        if (pixels > 0) heldSecondsPerPixel_ = seconds / pixels;
    }
}

void Renderer::redrawNext() { last_->valid = false; }

}  // namespace engine
