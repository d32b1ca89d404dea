// The layout loader and its timeline, fed any bytes as a layout file.
//
// The promise: a file either loads, with no error of its own, or gives exactly one clear error
// line and an inert stand-in; the timeline of the same file likewise. A tree that loaded joins a
// running scene and every animation the file names is played, paused at a frame and stepped, so
// the track binding and the keyframe sampling see the same bytes.
#include <jansson.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/layouts/layout.h"
#include "engine/nodes/node.h"
#include "engine/nodes/scene.h"
#include "fuzz/quiet_engine.h"

namespace {

const char* const File = "fuzz.csb";

struct Harness : fuzzing::QuietEngine {
    engine::Scene* scene = nullptr;

    Harness() : QuietEngine("layout") {
        scene = engine::Scene::make();
        context->stage.runFirst(scene);
    }
};

Harness* harness = nullptr;

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "layout property broken: %s\n", what.c_str());
    std::abort();
}

// The layout's own errors since the recorder was cleared (a missing picture is another fault).
std::vector<std::string> layoutErrors() {
    std::vector<std::string> found;
    for (const std::string& text : harness->events->texts("error", "text"))
        if (text.rfind(std::string("layout \"") + File + "\"", 0) == 0) found.push_back(text);
    return found;
}

void expectOneClearErrorAtMost(const std::vector<std::string>& errors, const char* what) {
    if (errors.size() > 1) broken(std::string(what) + " gave more than one error: " + errors[1]);
    for (const std::string& e : errors)
        if (e.find('\n') != std::string::npos) broken(std::string(what) + " gave an error of more than one line");
}

// The animation names the file lists, read independently of the loader.
std::vector<std::string> animationNames(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    json_error_t error;
    json_t* doc = json_loadb(reinterpret_cast<const char*>(data), size, 0, &error);
    size_t i;
    json_t* animation;
    json_array_foreach(json_object_get(doc, "animations"), i, animation) {
        json_t* name = json_object_get(animation, "name");
        if (json_is_string(name) && names.size() < 8) names.push_back(json_string_value(name));
    }
    json_decref(doc);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    harness = new Harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = *harness;
    h.write(File, data, size);
    h.events->clear();
    engine::Node* tree = engine::loadLayout(File);
    if (!tree) broken("loadLayout gave null");
    std::vector<std::string> errors = layoutErrors();
    expectOneClearErrorAtMost(errors, "loadLayout");
    if (errors.empty() == tree->isStandIn()) broken("an error must come with the stand-in, and only then");

    h.events->clear();
    engine::Timeline* timeline = engine::loadTimeline(File);
    if (!timeline) broken("loadTimeline gave null");
    expectOneClearErrorAtMost(layoutErrors(), "loadTimeline");

    h.scene->add(tree);
    tree->run(timeline);
    for (const std::string& name : animationNames(data, size)) {
        h.events->clear();
        timeline->play(name, false);
        expectOneClearErrorAtMost(layoutErrors(), "play");
        h.context->stage.frame();
        timeline->pauseAt(timeline->frame() + 3);
        timeline->play(name, true);
        h.context->stage.frame();
    }
    tree->removeFromParent();
    h.context->stage.frame();  // the release pool drains
    return 0;
}
