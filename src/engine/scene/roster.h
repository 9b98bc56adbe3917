#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/component.h"

namespace topsy {

/// The running components of one kind, in the order they were made. A component joins each time it is enabled, and
/// drops out by itself when it is disabled or destroyed.
template <class T>
class Roster {
public:
    void Join(T& component) {
        joining_.push_back({component.GetId(), component});
        // A roster that nobody walks must not grow for ever.
        if (joining_.size() > members_.size() + kSlack) Settle();
    }

    /// The visitor may enable, disable and destroy components. Newcomers wait for the next walk.
    template <class Visitor>
    void ForEach(Visitor&& visit) {
        Settle();
        const Walk walk(walks_);
        for (const Member& member : members_) {
            if (T* component = member.Running()) {
                visit(*component);
            } else {
                stale_ = true;
            }
        }
    }

private:
    static constexpr std::size_t kSlack = 64;

    struct Member {
        Id id;
        Ref<T> component;

        T* Running() const {
            T* target = component.Get();
            return target && target->IsRunning() ? target : nullptr;
        }
    };

    struct Walk {
        explicit Walk(int& walks) : count(++walks) {}
        ~Walk() { --count; }
        int& count;
    };

    void Settle() {
        if (walks_ > 0 || (!stale_ && joining_.empty())) return;
        members_.insert(members_.end(), joining_.begin(), joining_.end());
        joining_.clear();
        std::erase_if(members_, [](const Member& member) { return !member.Running(); });
        std::ranges::sort(members_, {}, &Member::id);
        const auto sameId = [](const Member& a, const Member& b) { return a.id == b.id; };
        members_.erase(std::unique(members_.begin(), members_.end(), sameId), members_.end());
        stale_ = false;
    }

    std::vector<Member> members_;
    std::vector<Member> joining_;
    int walks_ = 0;
    bool stale_ = false;
};

}  // namespace topsy
