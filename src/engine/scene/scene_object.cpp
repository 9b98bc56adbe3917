/*
 * Keeps the tree of objects, the components on each, and the activation that runs down the tree.
 * An object owns its children and components, and a move is a Release from one parent followed by
 * an Adopt into the next. What is derived from the tree or the component list, such as active_ and
 * hearers_, has to be brought up to date after a change. Component steps may alter the tree
 * themselves, so they run once the structure is settled, and activation walks a Snapshot rather
 * than the live lists.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/world.h"

namespace topsy {

SceneObject::Snapshot::Snapshot(SceneObject& object, Scope scope) {
    const auto add = [](SceneObject& owner) {
        for (Component& component : owner.Components()) buffer_.push_back(component);
    };
    scope == Own ? add(object) : object.Visit(Include::InactiveToo, add);
    // Snapshots share one buffer_, and the entries from first_ on belong to this one: with 5 there
    // before and 3 added, the size is 8 - 5 = 3.
    size_ = buffer_.size() - first_;
}

SceneObject::Snapshot::Snapshot(SceneObject& object, std::uint64_t hearers) {
    for (std::size_t place = 0; place < object.components_.size(); ++place) {
        Component& component = *object.components_[place];
        // Bit n stands for the component at place n, so 0b101 picks places 0 and 2. Under
        // kManyHearers places may pass 63, where a shift would be undefined, so each type is asked
        // instead.
        const bool hears =
            hearers == kManyHearers ? component.Type().overrides.zoneStay : ((hearers >> place) & 1) != 0;
        if (hears) buffer_.push_back(component);
    }
    size_ = buffer_.size() - first_;
}

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    World& world = World::Get();
    SceneObject& under = parent ? *parent : world.FirstScene();
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), world.NextId()));
    // Set directly, as an object without components has nobody to tell.
    object->active_ = under.active_;
    const Ref<SceneObject> made = *object;
    under.Adopt(std::move(object));
    return made;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer");
    layer_ = layer;
}

std::string SceneObject::Path() const {
    return Parent() ? parent_->Path() + "/" + name : name;
}

void SceneObject::SetActive(bool active) {
    activeSelf_ = active;
    RefreshActivation();
}

bool SceneObject::IsDoomed() const {
    return doomed_ || (parent_ && parent_->IsDoomed());
}

// All flags are settled before any game code runs, and each component is then compared with the flags as they are at
// its turn. So a step may activate, deactivate, move or destroy anything, this tree included.
void SceneObject::RefreshActivation() {
    if (!PropagateActivation()) return;
    const Snapshot snapshot(*this, Snapshot::Tree);
    for (std::size_t i = 0; i < snapshot.Size(); ++i) {
        if (Component* component = snapshot.At(i)) World::Get().Reconcile(*component);
    }
}

bool SceneObject::PropagateActivation() {
    // Children read the parent's active_, so it must be settled before the descent. If it does not
    // change, nothing below can change through it, and the walk ends.
    const bool active = activeSelf_ && !held_ && (!parent_ || parent_->active_);
    if (active == active_) return false;
    active_ = active;
    ++activationChanges_;
    if (!active) ++deactivations_;
    for (const auto& child : children_) child->PropagateActivation();
    return true;
}

bool SceneObject::SetParent(Ref<SceneObject> parent, KeepPose keep) {
    if (!parent_ || !Ref(this)) return false;
    SceneObject& under = parent ? *parent : SceneRoot();
    // Going below itself would cut the tree off in a ring of its own.
    if (under.IsWithin(*this)) return false;
    if (&under == parent_) return true;

    // The world pose has to be read while the old parent still applies.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = Scale();
    under.Adopt(parent_->Release(*this));
    // Needed for KeepPose::Local too: the local numbers stay, but they now count from another
    // parent.
    MarkMoved();
    if (keep == KeepPose::World) {
        SetPosition(position);
        SetRotation(rotation);
        // Comes after the rotation, because SetScale measures along the axes that Rotation()
        // gives.
        SetScale(scale);
    }
    // Comes last, since it may run component steps, which should find the object in its new place.
    RefreshActivation();
    return true;
}

void SceneObject::SetAsLastSibling() {
    if (!parent_) return;
    SceneObject& under = *parent_;
    under.Adopt(under.Release(*this));
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<std::size_t>(index)].get() : nullptr;
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    const Dereferenced<SceneObject> children(children_);
    return {children.begin(), children.end()};
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    SceneObject* at = path.starts_with('/') ? &SceneRoot() : this;
    for (std::size_t from = 0; from < path.size();) {
        // Without another '/' the step runs to the end. "../Door" gives ".." and then "Door";
        // empty steps, as in "a//b", are passed over.
        const std::size_t to = std::min(path.find('/', from), path.size());
        const std::string_view step = path.substr(from, to - from);
        from = to + 1;
        if (step == "..") {
            at = at->parent_;
        } else if (!step.empty() && step != ".") {
            const auto child = std::ranges::find(at->children_, step, &SceneObject::name);
            at = child == at->children_.end() ? nullptr : child->get();
        }
        if (!at) return nullptr;
    }
    // A scene's root has no parent and is not handed out, so "/" leads to null unless the search
    // began at the root itself.
    return at == this || at->parent_ ? at : nullptr;
}

SceneObject& SceneObject::SceneRoot() {
    return parent_ ? parent_->SceneRoot() : *this;
}

void SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::Release(const SceneObject& child) {
    // The child must be in children_, as the result of the search is used unchecked. Dropping what
    // is returned destroys the child and all below it.
    const auto place = std::ranges::find(children_, &child, &std::unique_ptr<SceneObject>::get);
    std::unique_ptr<SceneObject> released = std::move(*place);
    children_.erase(place);
    released->parent_ = nullptr;
    return released;
}

Component& SceneObject::AddComponent(const ComponentType& type) {
    if (!Ref(this)) detail::ThrowEmptyRef(typeid(SceneObject));
    Component& component = Attach(type, components_.size());
    // Attach has already set the object, type and id, so OnBuilt can use them. Reconcile follows,
    // and sees the component built.
    EngineLog::Guard(&component, [&] { component.OnBuilt(); });
    World::Get().Reconcile(component);
    return component;
}

Component& SceneObject::Attach(const ComponentType& type, std::size_t index) {
    if (!type.create) throw std::logic_error(std::string(type.name) + " is only a base class");
    Component& component =
        **components_.insert(components_.begin() + static_cast<std::ptrdiff_t>(index), type.create());
    component.object_ = this;
    component.type_ = &type;
    component.id_ = World::Get().NextId();
    // Bits are only added here, so after a component is removed they may promise too much, but
    // they do not miss one that is present.
    watched_ |= type.overrides.moved;
    kinds_ |= type.kinds;
    // Counts the object once, however many of its components listen.
    if (type.overrides.zoneStay && !std::exchange(listening_, true)) ++listenersMade_;
    // An insertion in the middle shifts the places after it, so all bits are worked out anew.
    NoteHearers();
    return component;
}

void SceneObject::NoteHearers() {
    hearers_ = 0;
    // Up to 63 components each have a bit; from 64 on, the mark tells Snapshot to ask every
    // component.
    if (components_.size() >= 64) {
        hearers_ = kManyHearers;
        return;
    }
    for (std::size_t place = 0; place < components_.size(); ++place) {
        if (components_[place]->Type().overrides.zoneStay) hearers_ |= std::uint64_t{1} << place;
    }
}

bool SceneObject::SendMessage(std::string_view message, const std::any& argument) {
    bool received = false;
    // The |= does not cut the walk short, so a message still reaches the remaining awake
    // components after one has taken it.
    ForEach([&](Component& component) { received |= component.IsAwake() && component.Receive(message, argument); });
    return received;
}

}  // namespace topsy
