#pragma once
// Animated changes of numeric properties of display objects over time, on the run clock.
//
//     Animation a;
//     a.time = 1000;
//     a.easing = easing::inOutQuart;
//     a.set("rotation", 10).set("alpha", 0).set("fontSize", 122);
//     transitions.from(title, a);  // from these values to the ones the title has now
//
// Properties are the object's numbers by name (Node::property): position, rotation, scales, opacity, sizes
// and any custom number. Callbacks run from update() only; a transition started inside a callback takes its
// first step on the next frame. A callback may start, cancel, pause or drop any transition, its own included:
// the list keeps every finished transition (and what its callbacks hold) until the outermost call returns.
// Removing the object from the display tree ends its transitions without calling back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Node.h"
#include "engine/runtime/Easing.h"
#include "engine/runtime/RunClock.h"

namespace engine {

struct Animation {
    struct Target {
        std::string property;
        double value;
    };

    double time = 500;  // ms
    double delay = 0;   // ms before the start
    Easing easing = easing::linear;
    int iterations = 1;  // 0 or negative: without end
    std::string tag;
    std::vector<Target> values;
    std::function<void(Node&)> onStart, onComplete, onCancel, onRepeat;

    Animation& set(std::string property, double value) {
        values.push_back({std::move(property), value});
        return *this;
    }
};

struct TransitionState;

class TransitionHandle {
  public:
    TransitionHandle() = default;
    explicit operator bool() const { return state_ != nullptr; }
    // Neither completed nor cancelled (a paused or still delayed transition is running).
    bool running() const;
    bool paused() const;
    bool operator==(const TransitionHandle&) const = default;

  private:
    friend class Transitions;
    explicit TransitionHandle(std::shared_ptr<TransitionState> s) : state_(std::move(s)) {}
    std::shared_ptr<TransitionState> state_;
};

class Transitions {
  public:
    explicit Transitions(const RunClock& clock);
    ~Transitions();
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

    // From the values the properties have when the transition starts (after the delay) to the given ones.
    TransitionHandle to(NodePtr node, Animation animation);
    // Sets the properties to the given values at once and animates back to the values they had.
    TransitionHandle from(NodePtr node, Animation animation);

    // Each returns how many transitions it touched. Cancelling calls onCancel.
    int cancel(const TransitionHandle& transition);
    int cancel(const Node* node);
    int cancelTag(const std::string& tag);
    int cancelAll();
    // Ends every transition without calling back (the app is going away).
    void drop();
    int pause(const TransitionHandle& transition);
    int pause(const Node* node);
    int pauseTag(const std::string& tag);
    int resume(const TransitionHandle& transition);
    int resume(const Node* node);
    int resumeTag(const std::string& tag);

    // Moves every transition to the clock's time.
    void update();

    // Whether any transition is running and not paused (delayed ones count).
    bool anyRunning() const;
    // Whether any running, unpaused transition has passed its delay (something is moving now).
    bool anyMoving() const;
    std::size_t count() const;

  private:
    template <class Match>
    int cancelWhere(Match match);
    template <class Match>
    int pauseWhere(Match match, bool pause);

    void sweep();
    void forget(const Node* removed);

    const RunClock& clock_;
    std::vector<std::shared_ptr<TransitionState>> running_;
    int busy_ = 0;  // update() or cancel callbacks are running
    int removalObserver_ = 0;
};

}  // namespace engine
