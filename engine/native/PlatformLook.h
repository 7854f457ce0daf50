#pragma once
// How the phone's own controls look on the simulated device: Material on Android, UIKit on iOS, measured
// in the platform's units (dp, pt) and turned into content units for the current screen, so a dialog or a
// keyboard has the size it has on that phone whatever the content scale.

#include <string>

#include "engine/display/Geometry.h"
#include "engine/display/Stage.h"

namespace engine {

enum class PlatformStyle { Material, Ios };

struct PlatformLook {
    PlatformStyle style = PlatformStyle::Material;
    // Content units per dp (Android) or pt (iOS).
    double unit = 1;
    // The system face the controls write in (Roboto on both: the simulator ships no San Francisco).
    std::string font = "Roboto-Regular.ttf";
    std::string mediumFont = "Roboto-Medium.ttf";
    std::string boldFont = "Roboto-Bold.ttf";
    // The accent of buttons, carets and return keys.
    Color accent;

    double dp(double v) const { return v * unit; }
    bool ios() const { return style == PlatformStyle::Ios; }
};

// Physical pixels per dp or pt of a screen of this pixel size on that platform.
double platformDensity(const std::string& platform, int pixelWidth, int pixelHeight);

PlatformLook platformLook(const Stage& stage);

}  // namespace engine
