/*
 * The three listener factories hand creation to makeLater, so each type is made the same way.
 */
#include "engine/input/listeners.h"

namespace engine {

TouchListener* TouchListener::make() { return makeLater<TouchListener>(); }
KeyListener* KeyListener::make() { return makeLater<KeyListener>(); }
MotionListener* MotionListener::make() { return makeLater<MotionListener>(); }

}  // namespace engine
