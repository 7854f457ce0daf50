#pragma once

#include <optional>
#include <string>

namespace engine {

// Safe-area insets in content units.
struct SafeArea {
    double top = 0, left = 0, bottom = 0, right = 0;
};

// What the phone's system says about itself and the build.
class SystemInfo {
  public:
    virtual ~SystemInfo() = default;

    virtual std::string platform() const = 0;     // "android", "ios"
    virtual std::string targetStore() const = 0;  // "google", "apple", "amazon"
    virtual bool isSimulator() const = 0;
    // Empty on every platform but Android.
    virtual std::optional<int> androidApiLevel() const = 0;
    virtual std::string systemVersion() const = 0;
    // Empty when the system gives none.
    virtual std::string appVersion() const = 0;
    virtual std::string packageName() const = 0;
    virtual std::string model() const = 0;
    // In content units.
    virtual double statusBarHeight() const = 0;
    virtual SafeArea safeArea() const = 0;
};

}  // namespace engine
