#include "screens/viewer/QuoteFit.h"

#include <cmath>

namespace brioluz {

double blockHeight(const BlockSizes& sizes, double quoteSize, bool authorLine) {
    if (!authorLine || sizes.author <= 0) return sizes.quote;
    return sizes.quote + quoteSize * 0.7 + sizes.author;
}

int fitQuoteSize(int quoteSize, double squareHeight, bool authorLine,
                 const std::function<BlockSizes(int quoteSize)>& measure) {
    while (quoteSize - 2 >= kSmallestQuoteSize &&
           0.9 * squareHeight < blockHeight(measure(quoteSize), quoteSize, authorLine)) {
        quoteSize -= 2;
    }
    return quoteSize;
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
