#pragma once
// The run clock: milliseconds since the app started, as the frame loop last set it. It drives timers and
// transitions; it stands still while the app is suspended. The host moves it (real time in the window,
// virtual time headless).

namespace engine {

class RunClock {
  public:
    double now() const { return now_; }
    void set(double ms) { now_ = ms; }

  private:
    double now_ = 0;
};

}  // namespace engine
