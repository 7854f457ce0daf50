#pragma once
// Every popup, panel and window open over a screen, in the order they opened: the back key closes the top
// one before the screen's own back action, and what a screen opened is closed once that screen is left.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brioluz {

// Whether the back key closes an overlay or leaves it (and the screen under it) as it is.
enum class BackKey { Closes, LeavesOpen };

class OverlayStack {
  public:
    // Names one entry; 0 names none.
    using Handle = std::uint64_t;

    // An overlay opened over the screen `owner`, closed by `close`.
    Handle push(std::string owner, std::function<void()> close, BackKey back = BackKey::Closes);
    // Forgets the entry of an overlay that has closed; an unknown handle (or 0) is ignored.
    void remove(Handle handle);

    bool contains(Handle handle) const;
    bool empty() const { return entries_.empty(); }

    // The back key's turn: true when the top entry took the key (closed, or left open by design);
    // false when nothing is open and the key is the screen's.
    bool backKey();
    // Closes, top first, every entry opened over another screen than `screen`.
    void closeAllBut(std::string_view screen);

  private:
    struct Entry {
        Handle handle;
        std::string owner;
        std::function<void()> close;
        BackKey back;
    };
    // Takes the entry out before its close function runs, which may open or close others.
    void closeAt(std::size_t index);

    std::vector<Entry> entries_;
    Handle next_ = 1;
};

}  // namespace brioluz
