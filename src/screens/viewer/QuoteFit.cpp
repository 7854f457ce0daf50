#include "screens/viewer/QuoteFit.h"

#include <algorithm>
#include <cmath>

namespace brioluz {

double blockHeight(const BlockSizes& sizes, double quoteSize, bool authorLine) {
    if (!authorLine || sizes.author <= 0) return sizes.quote;
    return sizes.quote + quoteSize * 0.7 + sizes.author;
}

int fitQuoteSize(int quoteSize, double squareHeight, bool authorLine,
                 const std::function<BlockSizes(int quoteSize, double room)>& measure) {
    // The sizes the shrinking goes through are quoteSize - 2 i for i = 0 .. last; the last one is taken
    // without being measured. The block only grows with the size, so the first step that fits is searched:
    // the starting size first, which most quotes keep; then from a guess (a wrapped text's height goes with
    // the square of its size), outwards in growing steps until the answer is bracketed, then by halving.
    if (quoteSize - 2 < kSmallestQuoteSize) return quoteSize;
    const int last = (quoteSize - kSmallestQuoteSize) / 2;
    const double room = 0.9 * squareHeight;
    auto heightAt = [&](int i) {
        const int size = quoteSize - 2 * i;
        return blockHeight(measure(size, room), size, authorLine);
    };
    auto fits = [&](int i) { return i >= last || heightAt(i) <= room; };
    const double first = heightAt(0);
    if (first <= room) return quoteSize;
    const double guessSize = quoteSize * std::sqrt(room / first);
    int guess = static_cast<int>(std::ceil((quoteSize - guessSize) / 2));
    // The last step is known to fit without a layout, so the search starts from the one before it, which
    // is the answer or brackets it with one more layout.
    guess = std::clamp(guess, 1, std::max(1, last - 1));
    // The first fitting step lies in (low, high].
    int low = 0, high = last;
    if (fits(guess)) {
        high = guess;
        for (int step = 1; high - step > low; step *= 2) {
            if (!fits(high - step)) {
                low = high - step;
                break;
            }
            high -= step;
        }
    } else {
        low = guess;
        for (int step = 1; low + step < high; step *= 2) {
            if (fits(low + step)) {
                high = low + step;
                break;
            }
            low += step;
        }
    }
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        if (fits(mid)) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return quoteSize - 2 * high;
}

void SizeDrag::begin(double y) {
    lastY_ = y;
    started_ = false;
}

std::optional<int> SizeDrag::move(double y, double authorSize) {
    if (!started_) {
        if (std::abs(y - lastY_) <= 5) return std::nullopt;
        started_ = true;
    }
    const int step = y > lastY_ ? -1 : 1;
    lastY_ = y;
    if (step < 0 && authorSize <= 3) return std::nullopt;
    return step;
}

}  // namespace brioluz
