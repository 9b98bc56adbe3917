#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/assembly.h"

namespace topsy {

/// Turns scene and template files (docs/scenes.md) into objects. It first makes every object and component, noting
/// which value each field is to get, and reads the fields only when the tree is whole. So a reference may point
/// anywhere, and a value that is overridden is never looked at. Faults are thrown as ContentError.
class Builder {
public:
    explicit Builder(Assembly& assembly) : assembly_(assembly) {}

    void BuildScene(const std::string& name, SceneObject& root);
    void BuildTemplate(const std::string& name, SceneObject& root);

    static std::string ScenePath(std::string_view name);
    static std::string TemplatePath(std::string_view name);

private:
    struct Draft {
        Ref<Component> component;
        const Data* lastChange;
        std::vector<std::pair<std::string_view, const Data*>> values;
    };

    template <class Read>
    void Open(const std::string& path, const Data* reference, Read&& read);
    void Use(const std::string& name, const Data* reference, SceneObject& object);
    void AddChildren(const Data& list, SceneObject& parent);
    void Describe(const Data& description, SceneObject& object);
    void AddComponents(const Data& list, SceneObject& object, std::size_t index);
    Draft& AddComponent(std::string_view className, const Data& where, SceneObject& object, std::size_t index);
    void AddSprite(const Data& description, SceneObject& object);
    void Override(const Data& member, SceneObject& object);
    void Assign(Draft& draft, std::string_view field, const Data& value);
    void ReadFields();

    Assembly& assembly_;
    std::map<Id, Draft> drafts_;
    std::vector<std::string> openFiles_;
};

}  // namespace topsy
