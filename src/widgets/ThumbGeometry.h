#pragma once
// Where the fast-scroll thumb stands for a list offset, and the other way round. The offset p is 0 at
// the top of the list and goes down to -(scrollH - scrollH2) at the bottom; the thumb's centre travels
// from myY down to myY + scrollH2 - myHeight.

namespace brioluz {

struct ThumbGeometry {
    double myY = 0;       // resting centre, the top of the travel
    double myHeight = 0;  // the thumb's own height
    double scrollH = 0;   // the list content's whole height
    double scrollH2 = 0;  // the list's visible height

    // Content taller than the list: only then does the thumb move.
    bool movable() const { return scrollH > scrollH2; }
    double bottom() const { return myY + scrollH2 - myHeight; }
    // Thumb travel per unit of list offset.
    double ratio() const { return (scrollH2 - myHeight) / (scrollH - scrollH2); }
    bool inRange(double p) const { return -(scrollH - scrollH2) <= p && p <= 0; }
    // The thumb's centre for an offset; myY when the content does not scroll.
    double positionFor(double p) const { return movable() ? myY - p * ratio() : myY; }
    // The offset for a thumb centre; 0 when the content does not scroll.
    double offsetFor(double y) const { return movable() ? (myY - y) / ratio() : 0; }
};

}  // namespace brioluz
