/*
 * Gathers small helpers for random numbers, particle systems, scene objects and the date. The
 * random helpers all draw from the one generator in topsy::Random, so seeding it affects each of
 * them, and every draw moves the sequence on for the others. The scene helpers act directly on the
 * objects they are given.
 */
#include "foundation/misc.h"

#include <chrono>
#include <deque>
#include <functional>

#include "engine/core/random.h"
#include "engine/host/application.h"

namespace topsy::Misc {

std::vector<Ref<SceneObject>> GetChildTransforms(Ref<SceneObject> object) {
    return object ? object->Children() : std::vector<Ref<SceneObject>>();
}

float Random(float from, float to) {
    return topsy::Random::Range(from, to);
}

int Random(int from, int to) {
    // The integer range leaves out its upper end, so one is added to include `to`, which must
    // therefore be below the largest int. The full name is needed because Random alone means these
    // functions here.
    return topsy::Random::Range(from, to + 1);
}

int RandomL(int length) {
    return topsy::Random::Range(0, length);
}

std::string RandomString(int count) {
    static constexpr std::string_view kAlphabet = "qwertyuiopasdfghjklzxcvbnm123456789";
    std::string text;
    // Takes one draw for each character; a count of zero or less gives an empty text.
    for (int i = 0; i < count; ++i) text += kAlphabet[static_cast<std::size_t>(RandomL(kAlphabet.size()))];
    return text;
}

void RandomSeed(int seed) {
    // A negative seed wraps round to a large unsigned one, so it is still distinct from its
    // positive twin.
    topsy::Random::Seed(static_cast<std::uint64_t>(seed));
}

void RandomSeed(std::string_view seed) {
    // FNV-1a, so that a text gives the same seed in every build.
    std::uint64_t hash = 14695981039346656037ull;
    // Whether plain char is signed depends on the platform; the cast keeps bytes above 127 from
    // giving different seeds.
    for (const char c : seed) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    topsy::Random::Seed(hash);
}

namespace {

template <class V>
V RandomNormal(bool insidePoint) {
    V v;
    for (int i = 0; i < V::length(); ++i) v[i] = Random(-1.0f, 1.0f);
    const float length = glm::length(v);
    v = length <= 1e-5f ? V(0) : v / length;
    // Scaling inside the circle or sphere takes one more draw, so the flag also changes what later
    // calls get.
    return insidePoint ? v * Random(0.0f, 1.0f) : v;
}

}  // namespace

Vector2 RandomNormal2(bool insidePoint) {
    return RandomNormal<Vector2>(insidePoint);
}

Vector3 RandomNormal3(bool insidePoint) {
    return RandomNormal<Vector3>(insidePoint);
}

void EnableEmission(ParticleSystem& particles, bool value) {
    particles.SetEmission(value);
    for (const Ref<SceneObject>& child : particles.Object().Children()) {
        if (const Ref<ParticleSystem> system = child->GetComponent<ParticleSystem>()) system->SetEmission(value);
    }
}

void EnableRenderer(ParticleSystem& particles, bool value) {
    particles.visible = value;
}

bool IsEnabledRenderer(const ParticleSystem& particles) {
    return particles.visible;
}

void EmitionRateOverTime(ParticleSystem& particles, float rate) {
    particles.rate = rate;
}

void SetStartColor(ParticleSystem& particles, Color color) {
    particles.color = color;
    // Drops the second colour left by SetStartColorMax, so the range ends here. SetStartColorMin
    // keeps it.
    particles.otherColor.reset();
}

void SetStartColorMin(ParticleSystem& particles, Color color) {
    particles.color = color;
}

void SetStartColorMax(ParticleSystem& particles, Color color) {
    particles.otherColor = color;
}

Color GetStartColor(const ParticleSystem& particles) {
    return particles.color;
}

void SetStartSize(ParticleSystem& particles, float min, float max) {
    particles.size = {min, max};
}

void TransformIdentity(SceneObject& object) {
    object.SetLocalPosition(Vector3(0));
    object.SetLocalRotation(Quaternion(1, 0, 0, 0));
    object.SetLocalScale(Vector3(1));
}

void SetGlobalScale(SceneObject& object, Vector3 scale) {
    // With the local scale at 1, the scale read next is what the parents contribute. Under a
    // parent of scale 2, a wanted 3 becomes 1.5 locally.
    object.SetLocalScale(Vector3(1));
    const Vector3 world = object.Scale();
    // An axis the parents flatten to zero cannot be made up for, so the wanted value is used as it
    // is.
    const auto divide = [](float wanted, float has) { return has == 0 ? wanted : wanted / has; };
    object.SetLocalScale({divide(scale.x, world.x), divide(scale.y, world.y), divide(scale.z, world.z)});
}

Ref<SceneObject> FindDeepChild(SceneObject& parent, std::string_view name) {
    std::deque<Ref<SceneObject>> waiting{parent};
    while (!waiting.empty()) {
        const Ref<SceneObject> at = waiting.front();
        waiting.pop_front();
        if (at->name == name) return at;
        // Children join the back of the queue, so a match nearer the parent wins over a deeper
        // one, and siblings keep their order.
        for (const Ref<SceneObject>& child : at->Children()) waiting.push_back(child);
    }
    return nullptr;
}

Ref<SceneObject> FindByName(Ref<SceneObject> from, std::string_view name, bool includeInactive) {
    if (!from || name.empty()) return nullptr;
    Ref<SceneObject> found;
    from->Visit(includeInactive ? Include::InactiveToo : Include::Active, [&](SceneObject& object) {
        // The callback does not stop the visit, so the test on `found` keeps the first match from
        // being overwritten.
        if (!found && object.name == name) found = object;
    });
    return found;
}

std::string GetPath(const SceneObject& object) {
    return object.Path();
}

int GetTimeInt() {
    const auto now = std::chrono::system_clock::to_time_t(Application::UtcNow());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 5 give 20240305. Later days always
    // give larger numbers.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void TransformCopy::TakeCopy(const SceneObject& object) {
    m_Position = object.LocalPosition();
    m_Rotation = object.LocalRotation();
    m_Scale = object.LocalScale();
}

// The values are local, so under a different parent the same copy gives a different place in the
// world.
void TransformCopy::GiveCopy(SceneObject& object) const {
    object.SetLocalPosition(m_Position);
    object.SetLocalRotation(m_Rotation);
    object.SetLocalScale(m_Scale);
}

}  // namespace topsy::Misc
