#pragma once

#include <string>

namespace engine {

enum class StatusBarStyle { Default, Light, Dark, Translucent, LightTransparent, DarkTransparent };

// Android's ways of showing the system bars.
enum class SystemUiMode { Default, LowProfile, Immersive, ImmersiveSticky };

enum class Orientation { Portrait, Landscape };

// What the app may ask of the phone's system: the bars, the orientation, and leaving.
class SystemControl {
  public:
    virtual ~SystemControl() = default;

    virtual void setStatusBar(bool visible, StatusBarStyle style) = 0;
    virtual bool statusBarVisible() const = 0;
    virtual StatusBarStyle statusBarStyle() const = 0;
    virtual void setSystemUiMode(SystemUiMode mode) = 0;
    virtual SystemUiMode systemUiMode() const = 0;
    virtual Orientation orientation() const = 0;
    // Ends the app: the host raises the exit event and stops.
    virtual void requestExit() = 0;
};

}  // namespace engine
