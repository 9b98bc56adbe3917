#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"

namespace topsy {

/// Small operations over the scene and the run's random numbers.
namespace Misc {

inline constexpr float Epsilen = 0.0001f;

/// The direct children, in order; empty for an empty reference.
std::vector<Ref<SceneObject>> GetChildTransforms(Ref<SceneObject> object);

/// From `from` to `to`, both included.
float Random(float from, float to);
int Random(int from, int to);
/// From 0 to below `length`.
int RandomL(int length);
/// Letters and the digits 1 to 9.
std::string RandomString(int count);
void RandomSeed(int seed);
void RandomSeed(std::string_view seed);
/// A random direction, or the zero vector where it would be too short to have one; inside the unit circle when asked.
Vector2 RandomNormal2(bool insidePoint);
Vector3 RandomNormal3(bool insidePoint);

/// Switches the system and each particle system directly under it.
void EnableEmission(ParticleSystem& particles, bool value);
void EnableRenderer(ParticleSystem& particles, bool value);
bool IsEnabledRenderer(const ParticleSystem& particles);
void EmitionRateOverTime(ParticleSystem& particles, float rate);
void SetStartColor(ParticleSystem& particles, Color color);
void SetStartColorMin(ParticleSystem& particles, Color color);
void SetStartColorMax(ParticleSystem& particles, Color color);
Color GetStartColor(const ParticleSystem& particles);
void SetStartSize(ParticleSystem& particles, float min, float max);

void TransformIdentity(SceneObject& object);
void SetGlobalScale(SceneObject& object, Vector3 scale);
/// Breadth first, the object included.
Ref<SceneObject> FindDeepChild(SceneObject& parent, std::string_view name);
/// Depth first, the object included.
Ref<SceneObject> FindByName(Ref<SceneObject> from, std::string_view name, bool includeInactive);
std::string GetPath(const SceneObject& object);
/// Today's local date as yyyymmdd.
int GetTimeInt();

/// A local pose, kept and given back.
struct TransformCopy {
    Vector3 m_Position{0};
    Quaternion m_Rotation{1, 0, 0, 0};
    Vector3 m_Scale{1};

    void TakeCopy(const SceneObject& object);
    void GiveCopy(SceneObject& object) const;
};

}  // namespace Misc

namespace Utils {
/// The same for the arguments in any order.
template <class... T>
std::size_t HashCodeCombineIgnoreOrder(const T&... values) {
    std::array<std::size_t, sizeof...(T)> hashes{std::hash<T>{}(values)...};
    std::ranges::sort(hashes);
    std::size_t combined = 17;
    for (const std::size_t hash : hashes) combined = combined * 31 + hash;
    return combined;
}
}  // namespace Utils

namespace RectUtils {
inline Rect FromCenter(Vector2 center, Vector2 size) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}
}  // namespace RectUtils

}  // namespace topsy
