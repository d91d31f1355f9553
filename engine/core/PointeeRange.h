// PointeeRange: a read-only view of a vector of owning pointers that yields the objects
// themselves, so a class can let callers iterate what it owns without exposing the pointers.
//
//   std::vector<std::unique_ptr<Item>> items_;
//   engine::PointeeRange<Item> items() const { return engine::PointeeRange<Item>(items_); }
//   for (Item& item : owner.items()) ...
//
// A plain iterator rather than std::views::transform: clang 14 cannot compile libstdc++ 12's
// views, and this compiles everywhere.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class PointeeRange {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator() = default;
        explicit Iterator(const std::unique_ptr<T>* at) : at_(at) {}

        T& operator*() const { return **at_; }
        T* operator->() const { return at_->get(); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const std::unique_ptr<T>* at_ = nullptr;
    };

    explicit PointeeRange(const std::vector<std::unique_ptr<T>>& owners)
        : begin_(owners.data()), end_(owners.data() + owners.size()) {}

    Iterator begin() const { return Iterator(begin_); }
    Iterator end() const { return Iterator(end_); }
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    bool empty() const { return begin_ == end_; }

private:
    const std::unique_ptr<T>* begin_;
    const std::unique_ptr<T>* end_;
};

}  // namespace engine
