#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace topsy {

/// What a list of owning pointers points at, as references and in order. It borrows the list, which must outlive it
/// and must not grow while it is walked.
template <class T>
class Dereferenced {
    using Owners = std::vector<std::unique_ptr<T>>;

public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator() = default;
        explicit Iterator(typename Owners::const_iterator at) : at_(at) {}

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
        typename Owners::const_iterator at_;
    };

    explicit Dereferenced(const Owners& owners) : owners_(&owners) {}

    Iterator begin() const { return Iterator(owners_->begin()); }
    Iterator end() const { return Iterator(owners_->end()); }
    std::size_t size() const { return owners_->size(); }
    bool empty() const { return owners_->empty(); }

private:
    const Owners* owners_;
};

}  // namespace topsy
