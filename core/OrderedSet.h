// A small set that enumerates in insertion order (the inventory, the unlocked hints).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace larkspur {

template <typename T>
class OrderedSet {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> values) {
        for (const T& v : values) Add(v);
    }
    template <typename It>
    OrderedSet(It first, It last) {
        for (; first != last; ++first) Add(*first);
    }

    // Adds `value` at the end unless present; true when it was added.
    bool Add(const T& value) {
        if (Contains(value)) return false;
        items_.push_back(value);
        return true;
    }
    bool Remove(const T& value) {
        auto it = std::find(items_.begin(), items_.end(), value);
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    bool Contains(const T& value) const { return std::find(items_.begin(), items_.end(), value) != items_.end(); }
    // Position in enumeration order, or -1.
    int IndexOf(const T& value) const {
        auto it = std::find(items_.begin(), items_.end(), value);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    void Clear() { items_.clear(); }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const T& operator[](size_t i) const { return items_[i]; }
    const std::vector<T>& Values() const { return items_; }

    friend bool operator==(const OrderedSet&, const OrderedSet&) = default;

private:
    std::vector<T> items_;
};

}  // namespace larkspur
