#pragma once
// Input listeners. Handlers are plain functions set by the owner.
#include <functional>

#include "engine/core/counted.h"
#include "engine/core/geometry.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Point location;       // design points, world space (origin bottom left)
    Point start;          // where this touch began
    Point previous;
};

enum class Key { Back, Backspace, Other };  // Escape is reported as Back

enum class TouchPhase { Down, Move, Up, Cancel };

struct Motion { double x = 0, y = 0, z = 0, time = 0; };

class TouchListener : public Counted {
public:
    static TouchListener* make();
    bool swallow = false;                             // a claimed touch goes to no listener below
    std::function<bool(const Touch&)> began;          // true claims the touch
    std::function<void(const Touch&)> moved, ended, cancelled;  // only to the claiming listener
};

class KeyListener : public Counted {
public:
    static KeyListener* make();
    std::function<void(Key)> released;
};

class MotionListener : public Counted {
public:
    static MotionListener* make();
    std::function<void(const Motion&)> changed;
};

}  // namespace engine
