/*
 * Checks lookups by class, by base class and by interface on one object with five components. The
 * order in which they are added matters, because a lookup returns the first that fits. The small
 * classes cover bases and classes of which no instance was made.
 */
#include "engine/render/sprite_renderer.h"
#include "support/probe.h"

namespace topsy {
namespace {

using Lookup = ProbeStage;

// Never made but through the class below, so that the engine learns of it only as a base.
class Vessel : public Component {
public:
    COMPONENT(Vessel, Component)
};

class Cup final : public Vessel {
public:
    COMPONENT(Cup, Vessel)
};

// Never added to an object, so asking for it has to give an empty result and not a wrong match.
class Saucer final : public Component {
public:
    COMPONENT(Saucer, Component)
};

TEST_F(Lookup, FindsTheFirstComponentOfAClassOrOfOneDerivedFromIt) {
    Start();
    const Ref<SceneObject> object = SceneObject::Create("Table");
    const Ref<Probe> probe = object->AddComponent<Probe>();
    const Ref<CircleCollider> circle = object->AddComponent<CircleCollider>();
    const Ref<Cup> cup = object->AddComponent<Cup>();
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    const Ref<SpriteRenderer> sprite = object->AddComponent<SpriteRenderer>();

    EXPECT_EQ(object->GetComponent<Component>(), probe);
    EXPECT_EQ(object->GetComponent<Collider>(), circle);
    // The circle comes first but is no box, so it is passed over.
    EXPECT_EQ(object->GetComponent<BoxCollider>(), box);
    EXPECT_EQ(object->GetComponent<Vessel>(), cup);
    EXPECT_FALSE(object->GetComponent<PolygonCollider>());
    EXPECT_FALSE(object->GetComponent<Saucer>());
    EXPECT_EQ(object->GetComponents<Collider>(), (std::vector<Ref<Collider>>{circle, box}));
    // Interfaces that are no components are found as well.
    EXPECT_EQ(object->GetInterface<Tinted>(), static_cast<Tinted*>(sprite.Get()));
    // The cast may move the pointer, since an interface can lie at another address within the
    // object than the component does.
    EXPECT_EQ(object->GetInterface<Pictured>(), static_cast<Pictured*>(sprite.Get()));

    int visited = 0;
    object->ForEach<Vessel>([&](Vessel& vessel) {
        EXPECT_EQ(&vessel, cup.Get());
        ++visited;
    });
    // Without the count the test would pass if nothing were visited.
    EXPECT_EQ(visited, 1);
}

}  // namespace
}  // namespace topsy
