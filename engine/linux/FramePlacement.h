#pragma once
// Where the renderer's frame goes in the phone's window. The frame is made at the window's size when the
// app starts; the window can then change under it: an on-screen keyboard that the compositor makes room
// for takes height from the bottom, and a turned screen swaps the sides. A window that lost less than half
// of the frame's height keeps the frame at its width, top edge at the top, and leaves the frame's bottom
// rows out (they are under the keyboard, as the app expects of a keyboard); any other window shows the
// whole frame as large as fits, centred. The frame is never stretched out of shape.

namespace engine {

struct FramePlacement {
    int shownRows = 0;  // frame rows shown, from the top
    int x = 0, y = 0;   // top-left corner in the window, in window pixels
    int width = 0, height = 0;
    double scale = 1;  // window pixels per frame pixel

    // A point of the window, in window pixels, as a point of the frame, in frame pixels.
    double frameX(double windowX) const { return (windowX - x) / scale; }
    double frameY(double windowY) const { return (windowY - y) / scale; }
};

// For a frame of frameWidth x frameHeight pixels in a window of windowWidth x windowHeight pixels; an
// empty size on either side gives the whole frame over the whole window.
FramePlacement placeFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

}  // namespace engine
