#pragma once
// The application delegate: the first game code the engine runs. It fixes the surface and the
// design area, registers the asset folders, resets the keys that must not survive a launch, asks
// the host for a banner and runs the first scene. It holds no state.
#include "engine/app/application.h"

class AppDelegate : public engine::Application {
public:
    // Asked for before the drawing surface is made.
    engine::SurfaceAttributes surfaceAttributes() const override;
    void initSurfaceAttributes();   // hands them to the engine's view
    bool launched() override;       // the start-up sequence; true when done
    void background() override;     // frame loop stops: every timed step freezes
    void foreground() override;     // and resumes where it was
};
