#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/tasks/task.h"
#include "game/core/objects/interactable_object.h"

namespace topsy {

class Floor;

/// The winter event: wrapped gifts drop onto the floor the child starts on, and later onto each floor the first time it
/// is reached. They come from one shuffled pile for the whole game, so none repeats and the pile can run out.
class XmasGiftsEvent final : public Component {
public:
    static constexpr unsigned GIFTS_DROPPED_ON_INITIAL_FLOOR = 3;
    static constexpr unsigned GIFTS_DROPPED_PER_FLOOR = 2;

    /// Holds the drop points of the first drop; it hangs in front of the camera then.
    Ref<SceneObject> _giftCameraPositionsParent;
    std::vector<Ref<SceneObject>> _giftCameraPositions;
    std::vector<Asset<Template>> _gifts;
    Ref<Camera> mainCamera;
    COMPONENT(XmasGiftsEvent, Component, _giftCameraPositionsParent, _giftCameraPositions, _gifts, mainCamera)

    /// The event's state for one run of the building.
    class Init : public Referent {
    public:
        enum class LevelSpawnState { Spawned, Pending };
        using OnGiftSpawn = std::function<void(Ref<SceneObject> gift, Vector3 position, int floor)>;

        Init(Ref<XmasGiftsEvent> backing, Ref<Camera> mainCamera, const std::vector<Ref<Floor>>& floors,
             OnGiftSpawn onGiftSpawn);

        /// Nobody waits for these. One still waiting when the building goes away ends quietly.
        Task<> SpawnInitialGifts(int initialFloor);
        Task<> FloorChanged(int floor);
        void InstantiateGift(const Asset<Template>& gift, Vector3 position, Ref<SceneObject> parent, int floor);

        Ref<XmasGiftsEvent> backing;
        Ref<Camera> mainCamera;
        OnGiftSpawn onGiftSpawn;
        std::map<int, std::pair<Ref<Floor>, LevelSpawnState>> spawnStates;
        /// The last is given first.
        std::vector<Asset<Template>> giftStack;

    private:
        bool IsPending(int floor) const;
        Asset<Template> PopGift();
    };
};

/// A gift: a tap makes it swell, pop with a sound and a burst, and leave its contents behind.
class XmasGiftOpen final : public InteractableObject {
public:
    static constexpr float kGrowSeconds = 0.4f;

    std::vector<Ref<SceneObject>> gifts;
    COMPONENT(XmasGiftOpen, InteractableObject, gifts)
    MESSAGES(GrowDone)

    void ActionClick(Vector3 mousePosition) override;
    void GrowDone();

private:
    bool m_Opening = false;
};

}  // namespace topsy
