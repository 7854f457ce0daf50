/*
 * Derives the controls' measurements from the device profile: platformDensity estimates pixels per
 * dp or pt from the screen's shape and size, and platformLook divides that by the stage scale.
 */
#include "engine/native/PlatformLook.h"

#include <algorithm>

#include "engine/text/FontRegistry.h"

namespace engine {

double platformDensity(const std::string& platform, int pixelWidth, int pixelHeight) {
    double shortSide = std::min(pixelWidth, pixelHeight);
    double longSide = std::max(pixelWidth, pixelHeight);
    if (platform == "ios") return shortSide >= 1080 ? 3 : 2;
    // Tablets are squarer than phones; their screens are 600 to 768 dp across, phones 360 to 411.
    bool tablet = longSide / shortSide < 1.7;
    if (tablet) return shortSide / (shortSide >= 1400 ? 768 : 600);
    // A 1080 by 2340 Android screen has ratio 2.17, so it counts as a phone: 1080 / 411 = 2.63.
    return shortSide / (shortSide >= 1000 ? 411 : 360);
}

PlatformLook platformLook(const Stage& stage) {
    PlatformLook look;
    const DeviceProfile& d = stage.device();
    look.style = d.platform == "ios" ? PlatformStyle::Ios : PlatformStyle::Material;
    double density = platformDensity(d.platform, d.pixelWidth, d.pixelHeight);
    // Density 3 at scale 1.5 gives 2 content units per pt.
    look.unit = stage.scale() > 0 ? density / stage.scale() : 1;
    look.accent = look.ios() ? Color::from255(0, 122, 255) : Color::from255(103, 80, 164);
    if (!fonts().has(look.boldFont)) look.boldFont = look.mediumFont;
    return look;
}

}  // namespace engine
