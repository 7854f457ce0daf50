#pragma once
// A touch as display objects receive it, in content coordinates.

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // where the finger is now
    double xStart = 0, yStart = 0;  // where it went down
    int id = 0;                     // which finger
    double time = 0;                // ms on the engine's clock
    Node* target = nullptr;         // the object whose handler is called
};

// A completed short press (down and up within a small distance and time).
struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    double time = 0;
    Node* target = nullptr;
};

}  // namespace engine
