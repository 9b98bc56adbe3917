/*
 * Builds a tree from nested descriptions. Describe creates objects and components as it goes and
 * calls itself for children and changes, while drafts_ collects the field values of each component
 * as pointers into the loaded data, where later layers replace earlier ones. ReadFields, the last
 * step of both public builds, then reads what is left and validates it. Object properties and
 * `enabled` skip the drafts and take effect immediately, so for them the later write wins.
 */
#include "engine/scene/builder.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/scene/world.h"

namespace topsy {
namespace {

std::string LastName(const std::string& path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

/// The component that "BoxCollider" or "BoxCollider#2" means. A base class's name serves too.
Component& FindComponent(SceneObject& object, std::string_view text, const Data& where) {
    auto [className, ordinal] = detail::Numbered(text, where);
    const ComponentType* registered = World::Get().Classes().Find(className);
    for (Component& component : object.Components()) {
        // The ordinal drops only on a match: for "BoxCollider#2" the first match leaves 1 and the
        // second reaches 0.
        if ((&component.Type() == registered || component.Type().Is(className)) && --ordinal == 0) return component;
    }
    where.Fail(fmt::format("'{}' has no {}", object.name, text));
}

void ReadProperties(const Data& description, SceneObject& object) {
    for (const Data& value : description.Members()) {
        const std::string& key = value.Key();
        if (key == "name") object.name = value.Text();
        if (key == "tag") object.tag = value.Text();
        if (key == "layer") object.SetLayer(ReadLayer(value));
        if (key == "active") object.SetActive(value.Bool());
        if (key == "at") object.SetLocalPosition(ReadAs<Vector3>(value));
        if (key == "rotation") object.SetLocalAngles(ReadAngles(value));
        if (key == "scale") object.SetLocalScale(ReadScale(value));
    }
}

}  // namespace

std::string Builder::ScenePath(std::string_view name) {
    return fmt::format("scenes/{}.yaml", name);
}

std::string Builder::TemplatePath(std::string_view name) {
    return fmt::format("templates/{}.yaml", name);
}

template <class Read>
void Builder::Open(const std::string& path, const Data* reference, Read&& read) {
    const Data* file = Resources::ReadData(path);
    // openFiles_ is the chain of files being read, so a path already in it closes a circle that
    // would recurse without end. Using one template twice in a row is fine, as its path is popped
    // in between.
    if (!file || std::ranges::count(openFiles_, path) > 0) {
        const std::string fault = fmt::format("{} {}", path, file ? "uses itself" : "does not exist");
        if (reference) reference->Fail(fault);
        throw ContentError(fault);
    }
    openFiles_.push_back(path);
    read(*file);
    openFiles_.pop_back();
}

void Builder::BuildScene(const std::string& name, SceneObject& root) {
    Open(ScenePath(name), nullptr, [&](const Data& list) { AddChildren(list, root); });
    ReadFields();
}

void Builder::BuildTemplate(const std::string& name, SceneObject& root) {
    Use(name, nullptr, root);
    ReadFields();
}

void Builder::Use(const std::string& name, const Data* reference, SceneObject& object) {
    Open(TemplatePath(name), reference, [&](const Data& description) {
        Describe(description, object);
        // A template without a name of its own is called after its file, "food/apple" becoming
        // "apple". The user's "name" still wins, since Describe reads it after Use.
        if (!description.Find("name")) object.name = LastName(name);
    });
}

void Builder::AddChildren(const Data& list, SceneObject& parent) {
    for (const Data& item : list.Items()) {
        if (const Data* include = item.Find("include")) {
            item.AllowOnly({"include"});
            Open(ScenePath(include->Text()), include, [&](const Data& more) { AddChildren(more, parent); });
            continue;
        }
        // The name starts empty so that the check below can tell whether a property, template or
        // sprite supplied one.
        SceneObject& child = *SceneObject::Create("", parent);
        Describe(item, child);
        if (child.name.empty()) item.Fail("the object needs a name");
    }
}

void Builder::Describe(const Data& description, SceneObject& object) {
    description.AllowOnly({"use", "name", "tag", "layer", "active", "at", "rotation", "scale", "sprite", "color",
                           "remove", "addFirst", "components", "set", "children", "change"});
    // The order matters: the template comes first so that everything after it can refine it,
    // removal precedes adding so that a class can be replaced, and "set" and "change" follow the
    // components and children that they may name.
    if (const Data* use = description.Find("use")) Use(use->Text(), use, object);
    ReadProperties(description, object);
    for (const Data& name : description.ItemsOf("remove")) DestroyNow(FindComponent(object, name.Text(), name));
    AddSprite(description, object);
    if (const Data* list = description.Find("addFirst")) AddComponents(*list, object, 0);
    if (const Data* list = description.Find("components")) AddComponents(*list, object, object.Components().size());
    for (const Data& member : description.MembersOf("set")) Override(member, object);
    if (const Data* list = description.Find("children")) AddChildren(*list, object);
    for (const Data& change : description.MembersOf("change")) {
        const Ref<SceneObject> child = object.Find(change.Key());
        if (!child || !child->IsWithin(object)) {
            change.Fail(fmt::format("'{}' has no child '{}'", object.name, change.Key()));
        }
        Describe(change, *child);
    }
}

void Builder::AddComponents(const Data& list, SceneObject& object, std::size_t index) {
    for (const Data& item : list.Items()) {
        if (item.IsScalar()) {
            // Counting the index up keeps the list's order: A and B added first to an object with
            // X give A, B, X.
            AddComponent(item.Text(), item, object, index++);
            continue;
        }
        if (item.Members().size() != 1) item.Fail("expected a class name, alone or followed by its fields");
        const Data& fields = item.Members().front();
        Draft& draft = AddComponent(fields.Key(), fields, object, index++);
        for (const Data& value : fields.Members()) Assign(draft, value.Key(), value);
    }
}

Builder::Draft& Builder::AddComponent(std::string_view className, const Data& where, SceneObject& object,
                                      std::size_t index) {
    const ComponentType* type = World::Get().Classes().Find(className);
    if (!type) where.Fail(fmt::format("unknown class '{}'", className));
    Component& component = assembly_.Attach(object, *type, index);
    // `where` serves as the place to blame for a failed Validate until an override replaces it.
    return drafts_[component.GetId()] = {component, &where};
}

// Most objects are only a picture, so "sprite" and "color" may stand directly on the object.
void Builder::AddSprite(const Data& description, SceneObject& object) {
    constexpr std::string_view kClass = "SpriteRenderer";
    if (const Data* sprite = description.Find("sprite")) {
        const auto shows = [&](const Component& component) { return component.Type().Is(kClass); };
        // A renderer that came from a template is reused, and only its sprite value changes.
        // "color" alone adds no renderer and fails if the object has none.
        if (std::ranges::none_of(object.Components(), shows)) AddComponent(kClass, *sprite, object, 0);
        if (object.name.empty()) object.name = LastName(sprite->Text());
    }
    for (const std::string_view field : {"sprite", "color"}) {
        if (const Data* value = description.Find(field)) {
            Assign(drafts_.at(FindComponent(object, kClass, *value).GetId()), field, *value);
        }
    }
}

void Builder::Override(const Data& member, SceneObject& object) {
    const std::string_view key = member.Key();
    // "BoxCollider#2.size" splits at the last dot into the component and its field.
    const std::size_t dot = key.rfind('.');
    if (dot == std::string_view::npos) member.Fail("expected Class.field");
    Draft& draft = drafts_.at(FindComponent(object, key.substr(0, dot), member).GetId());
    draft.lastChange = &member;
    Assign(draft, key.substr(dot + 1), member);
}

void Builder::Assign(Draft& draft, std::string_view field, const Data& value) {
    if (field == "enabled") return draft.component->SetEnabled(value.Bool());
    // There is one entry per field: the overridden value goes unread, and the new one is read in
    // its later place.
    std::erase_if(draft.values, [&](const auto& earlier) { return earlier.first == field; });
    draft.values.emplace_back(field, &value);
}

void Builder::ReadFields() {
    // Components taken out by "remove" leave drafts with empty references, which must go before
    // the loops below follow them.
    std::erase_if(drafts_, [](const auto& entry) { return !entry.second.component; });
    for (const auto& [id, draft] : drafts_) {
        const FieldList fields = draft.component->Fields();
        for (const auto& [name, value] : draft.values) {
            fields.Require(name, *value).Read(*value, &draft.component->Object());
        }
    }
    // This is a second pass so that Validate finds the fields of the whole tree filled in, not
    // only those of its own component.
    for (const auto& [id, draft] : drafts_) {
        try {
            draft.component->Validate();
        } catch (const std::exception& error) {
            draft.lastChange->Fail(fmt::format("{}: {}", draft.component->Describe(), error.what()));
        }
    }
}

}  // namespace topsy
