/*
 * Drops gifts from one shuffled pile onto the floors of a building and opens them when tapped.
 * Init holds the pile and a Pending or Spawned mark for each floor. SpawnInitialGifts and
 * FloorChanged both check the mark, wait a second, check that their objects still exist, place
 * gifts from the shared pile and set the mark. Opening takes two steps: ActionClick starts the
 * swelling, and GrowDone makes the burst and shows the contents.
 */
#include "game/core/events/xmas_gifts.h"

#include "foundation/extensions.h"
#include "game/core/app.h"
#include "game/core/audio/particles.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/building/floor.h"
#include "game/core/tweens/transform_tweens.h"

namespace topsy {

XmasGiftsEvent::Init::Init(Ref<XmasGiftsEvent> backing, Ref<Camera> mainCamera, const std::vector<Ref<Floor>>& floors,
                           OnGiftSpawn onGiftSpawn)
    : backing(backing), mainCamera(mainCamera), onGiftSpawn(std::move(onGiftSpawn)) {
    // The floor numbers used later are positions in this list, counted from 0.
    for (std::size_t i = 0; i < floors.size(); ++i) {
        spawnStates[static_cast<int>(i)] = {floors[i], LevelSpawnState::Pending};
    }
    if (backing) {
        // A copy is shuffled, so the event's own list keeps its order.
        giftStack = backing->_gifts;
        Shuffle(giftStack);
    }
}

bool XmasGiftsEvent::Init::IsPending(int floor) const {
    // Searching with find inserts nothing, so an unknown number gives false and leaves the map
    // unchanged.
    const auto found = spawnStates.find(floor);
    return found != spawnStates.end() && found->second.second == LevelSpawnState::Pending;
}

Asset<Template> XmasGiftsEvent::Init::PopGift() {
    if (giftStack.empty()) return nullptr;
    Asset<Template> gift = giftStack.back();
    giftStack.pop_back();
    return gift;
}

Task<> XmasGiftsEvent::Init::SpawnInitialGifts(int initialFloor) {
    if (!IsPending(initialFloor)) co_return;
    // The state lives as long as the building, which a reset may take away during the wait.
    const Ref<Init> self = this;
    co_await Seconds(1);
    // The state is tested first, since its members can be read only while it exists. A missing
    // camera leaves the floor Pending.
    if (!self || !backing || !mainCamera) co_return;
    const Ref<Floor> floor = spawnStates[initialFloor].first;
    if (backing->_giftCameraPositionsParent) {
        backing->_giftCameraPositionsParent->SetParent(mainCamera->Object(), KeepPose::Local);
        backing->_giftCameraPositionsParent->SetLocalPosition(Vector3(0));
    }
    const std::vector<Ref<SceneObject>>& points = backing->_giftCameraPositions;
    for (unsigned i = 0; i < GIFTS_DROPPED_ON_INITIAL_FLOOR; ++i) {
        const Asset<Template> gift = PopGift();
        if (!gift || points.empty()) continue;
        // Points are drawn with repetition, so two gifts may share one.
        const Ref<SceneObject> point = RandomItem(std::span<const Ref<SceneObject>>(points));
        if (point && floor) InstantiateGift(gift, point->Position(), floor->Object(), initialFloor);
    }
    spawnStates[initialFloor].second = LevelSpawnState::Spawned;
}

Task<> XmasGiftsEvent::Init::FloorChanged(int floor) {
    if (!IsPending(floor)) co_return;
    const Ref<Init> self = this;
    co_await Seconds(1);
    if (!self || !backing) co_return;
    const Ref<Floor> root = spawnStates[floor].first;
    std::vector<Ref<SceneObject>> places = root ? root->xmasGiftsPositions() : std::vector<Ref<SceneObject>>();
    // Here places are used up from the back of the shuffled list, so two gifts do not get the same
    // entry.
    Shuffle(places);
    for (unsigned i = 0; i < GIFTS_DROPPED_PER_FLOOR; ++i) {
        const Asset<Template> gift = PopGift();
        if (places.empty()) continue;  // a gift popped with no place left leaves the pile ungiven
        const Ref<SceneObject> place = places.back();
        places.pop_back();
        if (gift && place) InstantiateGift(gift, place->Position(), place->Parent(), floor);
    }
    // Set even when nothing could be placed, so a floor without places is not tried again.
    spawnStates[floor].second = LevelSpawnState::Spawned;
}

void XmasGiftsEvent::Init::InstantiateGift(const Asset<Template>& gift, Vector3 position, Ref<SceneObject> parent,
                                           int floor) {
    const Ref<SceneObject> copy =
        Instantiate(gift, {.parent = parent, .position = position, .rotation = Quaternion(1, 0, 0, 0)});
    if (copy && onGiftSpawn) onGiftSpawn(copy, position, floor);
}

void XmasGiftOpen::ActionClick(Vector3 mousePosition) {
    InteractableObject::ActionClick(mousePosition);
    // Taps during the swelling stop here; otherwise each would begin another tween.
    if (m_Opening) return;
    m_Opening = true;
    for (const Ref<SceneObject>& content : gifts) {
        // Moved out before the growth, so the contents neither swell with the box nor go when it
        // is destroyed.
        if (content) content->SetParent(Object().Parent(), KeepPose::World);
    }
    TweenScale::Begin(Object(), kGrowSeconds, Vector3(1.3f), {this, &XmasGiftOpen::GrowDone});
}

void XmasGiftOpen::GrowDone() {
    if (const Ref<App> app = App::Instance) {
        if (app->m_Sounds) app->m_Sounds->PlayOneShot(SoundType::GiftBoxPopUp);
        if (app->m_Particles) {
            app->m_Particles->CreateParticle(ParticleType::GiftOpen, Object().Position() + Vector3(0, 0, 0.1f), 2);
        }
    }
    for (const Ref<SceneObject>& content : gifts) {
        if (content) content->SetActive(true);
    }
    Destroy(Object(), 0.05f);
}

}  // namespace topsy
