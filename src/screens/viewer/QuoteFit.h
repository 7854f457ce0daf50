#pragma once
// The sizing rules of the quote on its square: the shrink-only fit, and the drag that grows or shrinks
// the text a step at a time.

#include <functional>
#include <optional>

namespace brioluz {

// The fit never takes the quote below this size, the one at which the drag also stops shrinking (author
// size 3): an own quote too long for the square stays readable at the smallest size and overflows instead
// of shrinking without end.
inline constexpr int kSmallestQuoteSize = 6;

struct BlockSizes {
    double quote = 0;   // height of the quote text
    double author = 0;  // height of the author text; 0 without an author line
};

// Height of the quote with its author line: the line takes no room when it is off or has no text.
double blockHeight(const BlockSizes& sizes, double quoteSize, bool authorLine);

// Shrinks `quoteSize` by 2 while the block is taller than 90 % of the square, down to the smallest size.
// `measure` lays the texts out at a quote size (the author at half of it) and is told the room the block
// has: a block taller than `room` may be measured short, at any height that still makes it taller (a long
// text need not be laid out whole to know it does not fit), best near its true height, which guides the
// search. It is called a few times, not once a step: the block's height only grows with the size, so the
// steps are searched from a guess.
int fitQuoteSize(int quoteSize, double squareHeight, bool authorLine,
                 const std::function<BlockSizes(int quoteSize, double room)>& measure);

// The up-and-down drag on the square. The first step needs the finger 5 units from where it went down;
// after that every move is a step: down (-1) when the finger is lower than last time, else up (+1).
class SizeDrag {
  public:
    void begin(double y);
    // The step for a move to `y` (nothing until the first step), given the author size now; a step down is
    // refused at an author size of 3 or less, though the finger's place is still taken.
    std::optional<int> move(double y, double authorSize);

  private:
    double lastY_ = 0;
    bool started_ = false;
};

}  // namespace brioluz
