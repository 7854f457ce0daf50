#include "StoredOrder.h"

#include <numeric>
#include <random>

namespace quotes {

std::vector<int> storedOrder(const std::vector<std::string>& groups, std::uint32_t seed) {
    const int n = static_cast<int>(groups.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // mt19937's sequence is fixed by the standard; the distributions are not, so the draw is done here.
    std::mt19937 random(seed);
    for (int i = n - 1; i > 0; --i)
        std::swap(order[i], order[random() % static_cast<unsigned>(i + 1)]);
    for (int i = 2; i < n; ++i) {
        const auto& g = groups[order[i]];
        if (g != groups[order[i - 1]] || g != groups[order[i - 2]]) continue;
        for (int j = i + 1; j < n; ++j) {
            if (groups[order[j]] != g) {
                std::swap(order[i], order[j]);
                break;
            }
        }
    }
    return order;
}

}  // namespace quotes
