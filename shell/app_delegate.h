#pragma once
// The application delegate: the first game code the engine runs. It fixes the surface and the
// design area, registers the asset folders, resets the keys that must not survive a launch, asks
// the host for a banner and runs the first scene. It holds no state.
#include "engine/stage/view.h"

class AppDelegate {
public:
    // Asked for before the drawing surface is made.
    engine::SurfaceAttributes surfaceAttributes() const;
    void initSurfaceAttributes();   // hands them to the engine's view
    bool launched();                // the start-up sequence; true when done
    void background();              // frame loop stops: every timed step freezes
    void foreground();              // and resumes where it was
};
