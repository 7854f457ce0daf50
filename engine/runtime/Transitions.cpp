#include "engine/runtime/Transitions.h"

#include <algorithm>

namespace engine {

struct TransitionState {
    NodePtr node;
    Animation animation;
    std::vector<double> startValues;
    double startTime = 0;  // run clock time of the current iteration's start
    double pausedAt = 0;
    bool started = false;
    bool paused = false;
    bool finished = false;
    int iterationsLeft = 1;  // negative: without end
};

bool TransitionHandle::running() const {
    return state_ && !state_->finished;
}
bool TransitionHandle::paused() const {
    return state_ && !state_->finished && state_->paused;
}

namespace {

// Frame times are sums of 1000/60: a transition that ends on a frame must not miss it by a rounding error.
constexpr double kClockSlackMs = 1e-6;

void applyProgress(TransitionState& s, double t) {
    double e = t >= 1 ? 1 : s.animation.easing(t);
    auto& values = s.animation.values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The end value is set exactly, not as start + (end - start) * 1.
        s.node->setProperty(
            values[i].property,
            t >= 1 ? values[i].value : s.startValues[i] + (values[i].value - s.startValues[i]) * e);
    }
}

void captureStart(TransitionState& s) {
    s.startValues.clear();
    for (const auto& v : s.animation.values)
        s.startValues.push_back(s.node->property(v.property));
}

void call(const std::function<void(Node&)>& f, const NodePtr& node) {
    if (f) f(*node);
}

}  // namespace

Transitions::Transitions(const RunClock& clock) : clock_(clock) {
    removalObserver_ = Node::addRemovalObserver([this](Node* removed) { forget(removed); });
}

Transitions::~Transitions() {
    Node::removeRemovalObserver(removalObserver_);
}

void Transitions::forget(const Node* removed) {
    // Only marked here: the object is in the middle of its removal. The next update lets go of it.
    for (const auto& s : running_)
        if (!s->finished && s->node.get() == removed) s->finished = true;
}

TransitionHandle Transitions::to(NodePtr node, Animation animation) {
    auto s = std::make_shared<TransitionState>();
    s->node = std::move(node);
    s->animation = std::move(animation);
    if (!s->animation.easing) s->animation.easing = easing::linear;
    s->startTime = clock_.now() + std::max(0.0, s->animation.delay);
    s->iterationsLeft = s->animation.iterations <= 0 ? -1 : s->animation.iterations;
    running_.push_back(s);
    return TransitionHandle(std::move(s));
}

TransitionHandle Transitions::from(NodePtr node, Animation animation) {
    // Swap each target with the current value: the object jumps to the given values and goes back.
    if (node) {
        for (auto& v : animation.values) {
            double now = node->property(v.property);
            node->setProperty(v.property, v.value);
            v.value = now;
        }
    }
    return to(std::move(node), std::move(animation));
}

void Transitions::update() {
    const double now = clock_.now();
    // Transitions added by callbacks below wait for the next frame.
    const std::size_t n = running_.size();
    ++busy_;
    for (std::size_t i = 0; i < n; ++i) {
        auto s = running_[i];  // a copy: callbacks may add to running_
        if (s->finished || s->paused) continue;
        if (!s->node) {
            s->finished = true;
            continue;
        }
        if (now + kClockSlackMs < s->startTime) continue;
        if (!s->started) {
            s->started = true;
            captureStart(*s);
            call(s->animation.onStart, s->node);
            if (s->finished || s->paused) continue;
        }
        const double time = s->animation.time;
        double elapsed = now - s->startTime;
        while (time <= 0 || elapsed + kClockSlackMs >= time) {
            applyProgress(*s, 1);
            if (s->iterationsLeft > 0) --s->iterationsLeft;
            if (s->iterationsLeft == 0) {
                s->finished = true;
                call(s->animation.onComplete, s->node);
                break;
            }
            // Another round from the first start values, on the same time grid.
            for (std::size_t k = 0; k < s->startValues.size(); ++k)
                s->node->setProperty(s->animation.values[k].property, s->startValues[k]);
            s->startTime += time > 0 ? time : elapsed;
            elapsed = now - s->startTime;
            call(s->animation.onRepeat, s->node);
            if (s->finished || s->paused || time <= 0) break;
        }
        if (!s->finished && !s->paused && time > 0 && elapsed + kClockSlackMs < time)
            applyProgress(*s, std::max(0.0, elapsed) / time);
    }
    --busy_;
    sweep();
}

void Transitions::sweep() {
    // While update() walks the list by index, or a callback runs (it may be the one a sweep would free),
    // finished transitions stay listed; the outermost of those calls sweeps when it returns.
    if (busy_ > 0) return;
    std::erase_if(running_, [](const auto& s) {
        if (!s->finished) return false;
        // A kept handle must not keep the object or what the callbacks hold alive.
        s->node.reset();
        s->animation = Animation{};
        return true;
    });
}

template <class Match>
int Transitions::cancelWhere(Match match) {
    std::vector<std::shared_ptr<TransitionState>> hit;
    for (const auto& s : running_)
        if (!s->finished && match(*s)) hit.push_back(s);
    ++busy_;
    for (const auto& s : hit) {
        s->finished = true;
        call(s->animation.onCancel, s->node);
    }
    --busy_;
    sweep();
    return static_cast<int>(hit.size());
}

template <class Match>
int Transitions::pauseWhere(Match match, bool pause) {
    const double now = clock_.now();
    int touched = 0;
    for (const auto& s : running_) {
        if (s->finished || s->paused == pause || !match(*s)) continue;
        s->paused = pause;
        if (pause)
            s->pausedAt = now;
        else
            s->startTime += now - s->pausedAt;
        ++touched;
    }
    return touched;
}

int Transitions::cancel(const TransitionHandle& t) {
    return cancelWhere([&](const TransitionState& s) { return &s == t.state_.get(); });
}
int Transitions::cancel(const Node* node) {
    return cancelWhere([&](const TransitionState& s) { return s.node.get() == node; });
}
int Transitions::cancelTag(const std::string& tag) {
    return cancelWhere([&](const TransitionState& s) { return s.animation.tag == tag; });
}
int Transitions::cancelAll() {
    return cancelWhere([](const TransitionState&) { return true; });
}
void Transitions::drop() {
    for (const auto& s : running_)
        s->finished = true;
    sweep();
}

int Transitions::pause(const TransitionHandle& t) {
    return pauseWhere([&](const TransitionState& s) { return &s == t.state_.get(); }, true);
}
int Transitions::pause(const Node* node) {
    return pauseWhere([&](const TransitionState& s) { return s.node.get() == node; }, true);
}
int Transitions::pauseTag(const std::string& tag) {
    return pauseWhere([&](const TransitionState& s) { return s.animation.tag == tag; }, true);
}
int Transitions::resume(const TransitionHandle& t) {
    return pauseWhere([&](const TransitionState& s) { return &s == t.state_.get(); }, false);
}
int Transitions::resume(const Node* node) {
    return pauseWhere([&](const TransitionState& s) { return s.node.get() == node; }, false);
}
int Transitions::resumeTag(const std::string& tag) {
    return pauseWhere([&](const TransitionState& s) { return s.animation.tag == tag; }, false);
}

bool Transitions::anyRunning() const {
    return std::any_of(running_.begin(), running_.end(),
                       [](const auto& s) { return !s->finished && !s->paused; });
}

bool Transitions::anyMoving() const {
    const double now = clock_.now();
    return std::any_of(running_.begin(), running_.end(), [now](const auto& s) {
        return !s->finished && !s->paused && (s->started || now + kClockSlackMs >= s->startTime);
    });
}

std::size_t Transitions::count() const {
    return std::count_if(running_.begin(), running_.end(), [](const auto& s) { return !s->finished; });
}

}  // namespace engine
