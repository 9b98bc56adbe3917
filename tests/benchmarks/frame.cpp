#include <benchmark/benchmark.h>

#include <cmath>

#include "drive/allocations.h"
#include "drive/driver.h"
#include "engine/physics/collider.h"

namespace topsy {
namespace {

/// Swings to and fro across its neighbours, at the speed of a brisk drag.
class Wanderer final : public Component {
public:
    COMPONENT(Wanderer, Component)

    void OnSetup() override { home_ = Object().Position(); }
    void OnFrame() override {
        angle_ += 2 * Time::Delta();
        Object().SetPosition(home_ + Vector3(2 * std::sin(angle_), std::cos(angle_), 0));
    }
    void OnZoneEnter(Collider&) override { ++notices_; }
    void OnZoneStay(Collider&) override { ++notices_; }

private:
    Vector3 home_{0};
    float angle_ = 0;
    int notices_ = 0;
};

/// Ten by ten things that rest, every fifth of them a zone, and one that moves among them.
void AddRoom(Vector3 corner, bool wandererIsZone) {
    const Ref<SceneObject> room = SceneObject::Create("Room");
    room->SetPosition(corner);
    const auto add = [&](int x, int y, bool zone) {
        const Ref<SceneObject> thing = SceneObject::Create("Thing", room);
        thing->SetLocalPosition(Vector3(x, y, 0));
        const Ref<BoxCollider> box = thing->AddComponent<BoxCollider>();
        box->SetSize({0.8f, 0.8f});
        box->SetZone(zone);
        return thing;
    };
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) add(x, y, (x + 2 * y) % 5 == 0);
    }
    add(5, 5, wandererIsZone)->AddComponent<Wanderer>();
}

/// A frame of that many resting things, and of a hundredth as many moving ones.
void Frame(benchmark::State& state) {
    Driver driver({});
    const int rooms = static_cast<int>(state.range(0)) / 100;
    const int columns = static_cast<int>(std::sqrt(rooms));
    for (int room = 0; room < rooms; ++room) AddRoom(Vector3(room % columns, room / columns, 0) * 10.0f, room % 4 == 0);
    driver.Step(1000);

    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = AllocationCount();
        driver.Step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}

BENCHMARK(Frame)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace topsy
