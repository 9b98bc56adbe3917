#pragma once

#include <functional>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/runners.h"

namespace topsy {

/// A plain component that can call one function on every component of a kind round it.
class AdvancedBehaviour : public Component {
public:
    COMPONENT(AdvancedBehaviour, Component)

    template <class T, class F>
    void Run(F&& f) {
        Runners::Run<T>(this, std::forward<F>(f));
    }
    template <class T, class F>
    void RunChilds(F&& f) {
        Runners::RunChilds<T>(this, std::forward<F>(f));
    }
    template <class T, class TO, class F>
    void RunChildsObjectScope(F&& f) {
        Runners::RunChildsObjectScope<T, TO>(this, std::forward<F>(f));
    }
    template <class T, class F>
    void RunParent(F&& f) {
        Runners::RunParent<T>(this, std::forward<F>(f));
    }
};

/// A component that is reachable as `T::Instance`, the one of its class that woke last. It is empty before the first
/// wake, and again as soon as any component of the class is torn down.
template <class T>
class InstanceBehaviour : public AdvancedBehaviour {
public:
    COMPONENT(InstanceBehaviour, AdvancedBehaviour)

    static inline Ref<T> Instance;

    /// Overrides call this first.
    void OnWake() override { Instance = static_cast<T*>(this); }
    void OnTeardown() override { Instance = nullptr; }
};

enum class FetchType { NotFetched, Fetched, Finished };

/// A singleton that loads its data after start-up and lets others wait for it. A subclass sets `m_Status` to
/// `Fetched` when its data is ready; the queued callbacks run in the next frame.
template <class T>
class FetchInstanceBehaviour : public InstanceBehaviour<T> {
public:
    COMPONENT(FetchInstanceBehaviour, InstanceBehaviour<T>)

    std::vector<std::function<void()>> m_Delegates;
    FetchType m_Status = FetchType::NotFetched;

    /// Runs at once unless the fetch is still to come.
    void RegisterRunAfterFetch(std::function<void()> callback) {
        if (!callback) return;
        if (m_Status != FetchType::NotFetched) {
            callback();
        } else {
            m_Delegates.push_back(std::move(callback));
        }
    }

protected:
    virtual void BeginFetch() { this->StartRoutine(Fetch()); }
    /// The base only waits a frame.
    virtual Routine Fetch() { co_await NextFrame(); }
    /// The callbacks stay registered.
    virtual void OnFetched() {
        const auto delegates = m_Delegates;
        for (const auto& callback : delegates) callback();
    }

    void OnSetup() override { BeginFetch(); }
    void OnFrame() override {
        if (m_Status != FetchType::Fetched) return;
        m_Status = FetchType::Finished;
        OnFetched();
    }
};

/// A plain object made on first use, that ends with the run.
template <class T>
class Singleton {
public:
    static T& Instance() { return *instance_; }

private:
    static inline RunLocal<T> instance_;
};

}  // namespace topsy
