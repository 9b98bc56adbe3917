#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <ranges>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/functional/option.h"
#include "foundation/functional/subject.h"
#include "foundation/text.h"

namespace topsy {

/// `start`, the items' texts with `separator` between them, then `end`.
template <std::ranges::input_range Items>
std::string MkStr(Items&& items, std::string_view separator = ", ", std::string_view start = {},
                  std::string_view end = {}) {
    std::string text(start);
    bool first = true;
    for (const auto& item : items) {
        if (!std::exchange(first, false)) text += separator;
        text += ToText(item);
    }
    return text += end;
}

/// The first `maxLength` characters of a UTF-8 text. A character is never cut in two.
std::string Truncate(std::string_view value, int maxLength);

/// An element drawn with the run's random numbers.
template <class T>
const T& RandomItem(std::span<const T> items) {
    return items[static_cast<std::size_t>(Random::Range(0, static_cast<int>(items.size())))];
}

/// Shuffles in place, from the end, with a generator of its own made with the default seed, and answers the list.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
    RandomStream random;
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        const int k = random.Range(0, n);
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
    }
    return list;
}

// Small helpers that the rest of the game may find handy.

namespace ListExtensions {
/// One generator for the run, shared by every call, so that two shuffles of one list differ.
RandomStream& SharedRandom();

/// Shuffles in place, from the end, with the shared generator.
template <class T>
void Shuffle(std::vector<T>& list) {
    RandomStream& random = SharedRandom();
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        std::swap(list[static_cast<std::size_t>(random.Range(0, n))], list[static_cast<std::size_t>(n - 1)]);
    }
}
}  // namespace ListExtensions

template <class Result>
Option<Ref<Result>> TryGetComponentOpt(const SceneObject& object) {
    const Ref<Result> found = object.GetComponent<Result>();
    return Option<Ref<Result>>(found, static_cast<bool>(found));
}

/// A random element with the run's numbers, or the default for an empty list.
template <class T>
T GetRandom(const std::vector<T>& list) {
    return list.empty() ? T{} : list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

template <class T>
void Populate(std::span<T> array, const T& value) {
    std::ranges::fill(array, value);
}

template <class T, class Condition>
bool TryFindObject(const std::vector<T>& items, Condition&& condition, T& found) {
    const auto it = std::ranges::find_if(items, condition);
    found = it == items.end() ? T{} : *it;
    return it != items.end();
}

/// Removes the first equal element, and answers whether there was one.
template <class T>
bool TryRemove(std::vector<T>& list, const T& element) {
    const auto it = std::ranges::find(list, element);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

/// A lazy view of the items whose key is not among `keys`.
template <std::ranges::viewable_range Items, class Key, class Selector>
auto Except(Items&& items, std::set<Key> keys, Selector selector) {
    return std::forward<Items>(items) | std::views::filter([keys = std::move(keys), selector](const auto& item) {
               return !keys.contains(selector(item));
           });
}

template <class T>
std::vector<T> Splice(std::span<const T> array, std::size_t start) {
    return start >= array.size() ? std::vector<T>() : std::vector<T>(array.begin() + start, array.end());
}

inline std::chrono::duration<float> ToTimeSpanSeconds(float seconds) {
    return std::chrono::duration<float>(seconds);
}

/// Made by the function on first use, and kept.
template <class T>
class LazyInitializer {
public:
    explicit LazyInitializer(std::function<T()> initializationFunc)
        : _initializationFunc(std::move(initializationFunc)) {}
    const T& value() {
        if (!_isInitialized) {
            _isInitialized = true;
            _initializedObject = _initializationFunc();
        }
        return _initializedObject;
    }

private:
    std::function<T()> _initializationFunc;
    bool _isInitialized = false;
    T _initializedObject{};
};

/// Standard Base64 with or without padding, ignoring line breaks; nothing for any other character or a bad length.
std::optional<std::string> DecodeBase64(std::string_view text);
/// Standard Base64 of UTF-16LE text, decoded to UTF-8. Bytes that are no Base64 give an empty text.
std::string ConvertFromURL(std::string_view base64);
std::string mkString(const std::vector<std::string>& texts, std::string_view separator);

template <class T>
void Swap(T& a, T& b) {
    std::swap(a, b);
}

/// Puts the first state of the layer back at its start, and holds the animator there.
void StopAnimator(Animator& animator, int layer);
void StartAnimator(Animator& animator);
/// Adds the clip under its own name when the player lacks it, then plays it.
void PlayClip(ClipPlayer& player, const Asset<Clip>& clip);
/// The renderer's colour with another alpha.
void ChangeAlpha(SpriteRenderer& renderer, float alpha);

inline Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}
inline Vector3 WithX(Vector3 v, float x) {
    return {x, v.y, v.z};
}
inline Vector3 WithY(Vector3 v, float y) {
    return {v.x, y, v.z};
}
inline Vector3 WithZ(Vector3 v, float z) {
    return {v.x, v.y, z};
}
inline Vector2 WithX(Vector2 v, float x) {
    return {x, v.y};
}
inline Vector2 WithY(Vector2 v, float y) {
    return {v.x, y};
}
inline Vector3 WithZ(Vector2 v, float z) {
    return {v.x, v.y, z};
}
/// Where the vector lies between a and b, from 0 to 1.
float InverseLerp(Vector3 vector, Vector3 a, Vector3 b);

/// A switch that whoever holds it may pull to stop the work it was handed with.
class CancellationSource {
public:
    void Cancel() {
        cancelled_ = true;
        if (auto stop = std::exchange(stop_, nullptr)) stop->Dispose();
    }
    bool IsCancellationRequested() const { return cancelled_; }

private:
    template <class A, class F>
    friend std::shared_ptr<CancellationSource> SubscribeWithCancellation(IRxObservable<A>& stream, F handler);

    bool cancelled_ = false;
    Disposable stop_;
};

/// Hands each value of the stream, with one switch for the whole subscription, to the handler; pulling the switch
/// ends the subscription, so that no later value arrives.
template <class A, class F>
std::shared_ptr<CancellationSource> SubscribeWithCancellation(IRxObservable<A>& stream, F handler) {
    auto source = std::make_shared<CancellationSource>();
    Disposable subscription = stream.Subscribe([source, handler = std::move(handler)](const A& value) {
        if (!source->IsCancellationRequested()) handler(value, *source);
    });
    source->stop_ = std::move(subscription);
    return source;
}

}  // namespace topsy
