#pragma once
// A value of a display object. Writing a different value marks the display as changed, which is how the
// renderer knows whether a frame must be drawn ("redraw only when something changed").
// Transitions can animate any Property<double> through a reference to it.

#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
inline std::uint64_t displayRevision = 1;
}

// Moves on every change to anything drawn.
inline std::uint64_t displayRevision() { return detail::displayRevision; }
inline void markDisplayChanged() { ++detail::displayRevision; }

template <class T>
class Property {
public:
    Property() = default;
    Property(T v) : v_(std::move(v)) {}  // NOLINT: implicit on purpose
    Property(const Property& o) : v_(o.v_) {}
    Property& operator=(const Property& o) { return *this = o.v_; }
    Property& operator=(const T& v) {
        if (!(v_ == v)) {
            v_ = v;
            markDisplayChanged();
        }
        return *this;
    }
    template <class U>
    Property& operator=(U&& v)
        requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::decay_t<U>, T> &&
                 !std::is_same_v<std::decay_t<U>, Property>)
    {
        return *this = T(std::forward<U>(v));
    }

    operator const T&() const { return v_; }  // NOLINT
    const T& get() const { return v_; }
    const T* operator->() const { return &v_; }

    template <class U>
    Property& operator+=(const U& d) { return *this = T(v_ + d); }
    template <class U>
    Property& operator-=(const U& d) { return *this = T(v_ - d); }
    template <class U>
    Property& operator*=(const U& d) { return *this = T(v_ * d); }
    template <class U>
    Property& operator/=(const U& d) { return *this = T(v_ / d); }

private:
    T v_{};
};

}  // namespace engine
