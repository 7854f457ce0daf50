/*
 * Keeps the open overlays in a vector whose back is the top: push appends there, and both the back
 * key and a screen change close from that end. Closing goes through closeAt, so an entry is
 * already gone when its close function runs, and a remove with its handle then does nothing.
 */
#include "core/OverlayStack.h"

#include <algorithm>
#include <utility>

namespace brioluz {

OverlayStack::Handle OverlayStack::push(std::string owner, std::function<void()> close, BackKey back) {
    const Handle handle = next_++;
    entries_.push_back({handle, std::move(owner), std::move(close), back});
    return handle;
}

void OverlayStack::remove(Handle handle) {
    std::erase_if(entries_, [handle](const Entry& e) { return e.handle == handle; });
}

bool OverlayStack::contains(Handle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [handle](const Entry& e) { return e.handle == handle; });
}

void OverlayStack::closeAt(std::size_t index) {
    std::function<void()> close = std::move(entries_[index].close);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    if (close) close();
}

bool OverlayStack::backKey() {
    if (entries_.empty()) return false;
    if (entries_.back().back == BackKey::LeavesOpen) return true;
    closeAt(entries_.size() - 1);
    return true;
}

void OverlayStack::closeAllBut(std::string_view screen) {
    // Searched again after each close: a close function may open or close other entries.
    for (;;) {
        const auto foreign = std::find_if(entries_.rbegin(), entries_.rend(),
                                          [screen](const Entry& e) { return e.owner != screen; });
        if (foreign == entries_.rend()) return;
        // Turns the reverse iterator into a forward index: with three entries and the top one
        // foreign, rend minus foreign is 3, giving index 2.
        closeAt(static_cast<std::size_t>(entries_.rend() - foreign - 1));
    }
}

}  // namespace brioluz
