#pragma once
// Fixture for the layout and timeline tests: a fresh engine whose only asset root is a temporary
// folder the test writes its small layouts into, a running scene to put them on, and the trace.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/nodes/scene.h"
#include "tests/engine/service_fixtures.h"

namespace testing_support {

class LayoutWorld {
public:
    LayoutWorld() {
        engine::Options options;
        options.assetRoots = {folder.path()};
        options.writableDir = folder.file("writable");
        options.silentErrors = true;
        context = std::make_unique<engine::Context>(options);
        log = std::make_unique<EventLog>(context->trace);
        scene = engine::Scene::make();
        scene->setName("scene");
        context->stage.runFirst(scene);
    }

    // A real PNG of the given size, so sprites take their size from it.
    void writePicture(const std::string& name, int width, int height) {
        std::string path = folder.file(name);
        folder.write(name, "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 100, 50, 255));
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
    }

    // Puts a loaded tree on the running scene, so actions run on it advance with the frames.
    engine::Node* show(engine::Node* node) {
        scene->add(node);
        return node;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) context->stage.frame();
    }

    TempFolder folder;                         // first: outlives the engine that reads from it
    std::unique_ptr<engine::Context> context;
    std::unique_ptr<EventLog> log;
    engine::Scene* scene = nullptr;            // held by the stage
};

}  // namespace testing_support
