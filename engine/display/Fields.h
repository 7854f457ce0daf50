#pragma once
// The app's own fields on a display object (`nameIndImg`, `myAlpha`, `myIndice`, ...).

#include <any>
#include <map>
#include <string>

namespace engine {

class Fields {
public:
    template <class T>
    void set(const std::string& key, T value) { values_[key] = std::move(value); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void erase(const std::string& key) { values_.erase(key); }
    // The stored value, or `fallback` when the key is absent or holds another type.
    template <class T>
    T get(const std::string& key, T fallback = T{}) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        return fallback;
    }
    // Pointer to the stored value for in-place changes, or nullptr.
    template <class T>
    T* find(const std::string& key) {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }

private:
    std::map<std::string, std::any> values_;
};

}  // namespace engine
