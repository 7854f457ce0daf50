#pragma once

#include <string>

namespace engine {

// A short vibration or sound from the phone's feedback daemon (feedbackd, through libfeedback) when a
// finger presses a control. Silent in builds without libfeedback and on systems without the daemon.
class Haptics {
  public:
    explicit Haptics(const std::string& appId);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void buttonPressed();
    bool available() const { return available_; }

  private:
    bool available_ = false;
};

}  // namespace engine
