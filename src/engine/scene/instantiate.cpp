/*
 * Makes objects from templates or from living originals. Both ways create the object first, fill
 * it through an Assembly, place it and call Finish last, so that fields and pose are set by then.
 * Copying takes two passes: Copier duplicates the tree while noting which copy stands for which
 * original, then redirects references by that map.
 */
#include "engine/scene/instantiate.h"

#include <unordered_map>

#include "engine/scene/builder.h"

namespace topsy {
namespace {

void Place(SceneObject& object, const Placement& placement) {
    if (placement.position) object.SetPosition(*placement.position);
    if (placement.rotation) object.SetRotation(*placement.rotation);
}

/// Copies a tree, leaving out the parts that are about to be destroyed on their own.
class Copier final : public CopyMap {
public:
    explicit Copier(Assembly& assembly) : assembly_(assembly) {}

    void Copy(SceneObject& original, SceneObject& root) {
        root_ = &root;
        // Everything below a doomed object counts as doomed too, so without this flag the copy of
        // a doomed original would have no children.
        wholeTreeDoomed_ = original.IsDoomed();
        CopyObject(original, root);
        // Waits until the whole tree is copied, since a field may refer to a part that is copied
        // later than its owner.
        for (Component* copy : components_) copy->Fields().Remap(*this);
    }

    Referent* CopyOf(Referent* original) const override {
        const auto found = copies_.find(original);
        // What lies outside the tree is not in the map, so the copy refers to the same thing as
        // the original; null stays null.
        return found == copies_.end() ? original : found->second;
    }

private:
    void CopyObject(SceneObject& original, SceneObject& copy) {
        copies_[&original] = &copy;
        copy.tag = original.tag;
        copy.SetLayer(original.Layer());
        copy.SetActive(original.IsActiveSelf());
        copy.SetLocalPosition(original.LocalPosition());
        copy.SetLocalRotation(original.LocalRotation());
        copy.SetLocalScale(original.LocalScale());

        for (Component& component : original.Components()) {
            if (component.IsDoomed() && !wholeTreeDoomed_) continue;
            Component& twin = assembly_.Attach(copy, component.Type(), copy.Components().size());
            twin.SetEnabled(component.IsEnabled());
            twin.Fields().CopyFrom(component.Fields());
            copies_[&component] = &twin;
            components_.push_back(&twin);
        }
        for (const Ref<SceneObject> child : original.Children()) {
            // The copy may be going into the very tree that it is made of.
            if (child == root_ || (child->IsDoomed() && !wholeTreeDoomed_)) continue;
            CopyObject(*child, *SceneObject::Create(child->name, copy));
        }
    }

    Assembly& assembly_;
    SceneObject* root_ = nullptr;
    bool wholeTreeDoomed_ = false;
    std::unordered_map<Referent*, Referent*> copies_;
    std::vector<Component*> components_;
};

}  // namespace

std::shared_ptr<Template> Template::Load(const std::string& name) {
    if (!Resources::Locate(Builder::TemplatePath(name))) return nullptr;
    // Just the name is kept, so a fault in the content shows up in Instantiate and not here.
    return std::make_shared<Template>(Template{name});
}

Ref<SceneObject> Instantiate(const Asset<Template>& from, const Placement& placement) {
    if (!from) detail::ThrowEmptyRef(typeid(Template));
    const Ref<SceneObject> object = SceneObject::Create("", placement.parent);
    try {
        Assembly assembly(*object);
        Builder(assembly).BuildTemplate(from->name, *object);
        Place(*object, placement);
        assembly.Finish();
    } catch (const ContentError& error) {
        // The Assembly has already been destroyed, unfinished, when this runs. Exceptions of other
        // types go on to the caller.
        EngineLog::Error(error.what());
    }
    return object;
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, const Placement& placement) {
    // Starting under the original puts the copy into the same scene; a null parent would mean the
    // first scene.
    const Ref<SceneObject> copy = SceneObject::Create(original->name, placement.parent ? placement.parent : original);
    Assembly assembly(*copy);
    Copier(assembly).Copy(*original, *copy);
    if (!placement.parent) {
        // Beside the original, the copied local pose gives the same world pose. The second move
        // keeps that pose while going to the top level.
        copy->SetParent(original->Parent(), KeepPose::Local);
        copy->SetParent(nullptr, KeepPose::World);
    }
    Place(*copy, placement);
    assembly.Finish();
    return copy;
}

}  // namespace topsy
