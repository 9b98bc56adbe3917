#pragma once

#include <utility>

#include "engine/core/callback.h"

namespace topsy {

/// A value whose observers hear of every assignment.
template <class T>
class ObservableValue {
public:
    explicit ObservableValue(T value = {}) : value_(std::move(value)) {}

    const T& Value() const { return value_; }
    void Set(T value) {
        value_ = std::move(value);
        assigned_.Raise(value_);
    }

    /// The observer hears the present value at once. Observing does not change the value, so a const one allows it.
    void Observe(Callback<const T&> observer) const {
        assigned_.Add(observer);
        observer(value_);
    }
    void StopObserving(Ref<Referent> owner) const { assigned_.Remove(owner); }

private:
    T value_;
    mutable Event<const T&> assigned_;
};

}  // namespace topsy
