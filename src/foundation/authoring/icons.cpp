/*
 * Keeps a run-wide list that pairs scene objects with a label, an icon or a sprite. Every way of
 * setting a mark goes through one helper that removes the old entry first, so an object has at
 * most one.
 */
#include "foundation/authoring/icons.h"

#include <algorithm>

#include "engine/core/run_service.h"

namespace topsy::IconManager {
namespace {

struct Entry {
    Ref<SceneObject> object;
    Id id;
    Mark mark;
};

RunLocal<std::vector<Entry>> marks;

void Put(const SceneObject& object, Mark mark) {
    // Removing first also means that an object marked again moves to the end of the order.
    RemoveIcon(object);
    marks->push_back({const_cast<SceneObject*>(&object), object.GetId(), std::move(mark)});
}

constexpr Color kHues[] = {
    {0.62f, 0.62f, 0.64f, 1}, {0.29f, 0.53f, 0.91f, 1}, {0.18f, 0.70f, 0.69f, 1}, {0.36f, 0.73f, 0.36f, 1},
    {0.98f, 0.80f, 0.25f, 1}, {0.97f, 0.58f, 0.22f, 1}, {0.90f, 0.30f, 0.28f, 1}, {0.60f, 0.40f, 0.82f, 1},
};

}  // namespace

void SetIcon(const SceneObject& object, LabelIcon icon) {
    Put(object, icon);
}
void SetIcon(const SceneObject& object, Icon icon) {
    Put(object, icon);
}
void SetIcon(const SceneObject& object, Asset<Sprite> picture) {
    Put(object, std::move(picture));
}

void RemoveIcon(const SceneObject& object) {
    // Also sweeps out entries whose objects are gone, so each change to the marks tidies the list.
    std::erase_if(*marks, [&](const Entry& entry) { return entry.id == object.GetId() || !entry.object; });
}

std::vector<std::pair<Ref<SceneObject>, Mark>> Marked() {
    std::vector<std::pair<Ref<SceneObject>, Mark>> found;
    for (const Entry& entry : *marks) {
        if (entry.object) found.emplace_back(entry.object, entry.mark);
    }
    return found;
}

std::vector<Asset<Sprite>> GetTextures(const std::string& base, const std::string& postfix, int start, int count) {
    std::vector<Asset<Sprite>> pictures;
    for (int i = start; i < start + count; ++i) {
        pictures.push_back(Resources::Load<Sprite>(base + std::to_string(i) + postfix));
    }
    return pictures;
}

Color ColorOf(const Mark& mark) {
    if (const auto* label = std::get_if<LabelIcon>(&mark)) return kHues[static_cast<int>(*label)];
    // The sixteen icons are two runs of eight in the order of the hues, so DiamondBlue, 9, wraps
    // to 1, the blue that CircleBlue has.
    if (const auto* icon = std::get_if<Icon>(&mark)) return kHues[static_cast<int>(*icon) % 8];
    return Color::White();
}

}  // namespace topsy::IconManager
