#pragma once
// What a game gives the engine to run: the four moments the runtime calls it at. The runtime owns
// it and calls it on the engine's thread only.
#include "engine/stage/view.h"

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    virtual SurfaceAttributes surfaceAttributes() const = 0;   // asked for before the first frame
    virtual bool launched() = 0;      // the start-up: the first scene is set to run
    virtual void background() = 0;    // the app left the screen
    virtual void foreground() = 0;    // and came back
};

}  // namespace engine
