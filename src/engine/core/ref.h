#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace topsy {

class Referent;

namespace detail {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

struct RefSlot {
    Referent* target = nullptr;
    std::uint32_t generation = 1;  ///< Never 0, which is the empty handle's.
};

/// Outlives every run, so a Ref kept in a static is simply false in the next one.
inline constinit std::vector<RefSlot> refSlots;

inline Referent* Resolve(Handle handle) {
    if (handle.generation == 0) return nullptr;
    const RefSlot& slot = refSlots[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
}

[[noreturn]] void ThrowEmptyRef(const std::type_info& type);

}  // namespace detail

/// The base of whatever a Ref can point to: scene objects, components, and plain objects that own callbacks.
class Referent {
public:
    Referent();
    Referent(const Referent&) = delete;
    Referent& operator=(const Referent&) = delete;
    virtual ~Referent();

protected:
    /// Makes every Ref to this false now, ahead of the destructor.
    void EndRefs();

private:
    template <class T>
    friend class Ref;

    detail::Handle handle_;
};

/// A pointer that does not own its target and turns false when the target is destroyed. Following an empty one throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Referent*>(target)->handle_ : detail::Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <std::derived_from<T> Derived>
    Ref(const Ref<Derived>& other) : handle_(other.handle_) {}

    /// Null once the target is gone. The pointer is good until the end of the frame.
    T* Get() const { return static_cast<T*>(detail::Resolve(handle_)); }
    explicit operator bool() const { return detail::Resolve(handle_) != nullptr; }

    T* operator->() const {
        T* target = Get();
        if (!target) detail::ThrowEmptyRef(typeid(T));
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// Empty unless the target is a `Derived`.
    template <class Derived>
    Ref<Derived> As() const {
        return dynamic_cast<Derived*>(Get());
    }

    /// Compares identities, also of targets that are gone, so a list can still find their entries.
    bool operator==(const Ref&) const = default;
    bool operator==(const T& target) const { return Get() == &target; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class Other>
    friend class Ref;

    detail::Handle handle_;
};

}  // namespace topsy
