#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "foundation/functional/option.h"

namespace topsy::Validation {

/// Marks a field that must not be left empty; `allowNullObjects` tolerates empty entries in a list.
struct NonEmptyAttribute {
    NonEmptyAttribute() = default;
    explicit NonEmptyAttribute(bool allowNullObjects) : allowNullObjects(allowNullObjects) {}
    bool allowNullObjects = false;
};

/// Marks a text field that holds a remote-configuration key.
struct RemoteConfigKey {};

class IError {
public:
    virtual ~IError() = default;
    virtual std::string AsString() const = 0;
};

class Error final : public IError {
public:
    explicit Error(std::string error) : error(std::move(error)) {}
    std::string AsString() const override { return error; }
    std::string error;
};

/// An error that a component found in itself.
class ICustomError : public IError {};

class CustomError final : public ICustomError {
public:
    explicit CustomError(std::optional<std::string> error) : error(std::move(error)) {}
    std::string AsString() const override { return error.value_or(""); }
    std::optional<std::string> error;
};

/// What an error was found in: a template, a scene object, or a named data resource.
using ErrorContext = std::variant<Asset<Template>, Ref<SceneObject>, std::string>;

class IErrorRef {
public:
    virtual ~IErrorRef() = default;
    virtual std::string AsString() const = 0;
    virtual Option<ErrorContext> GetContext() const = 0;
};

class ISceneObjectError {
public:
    virtual ~ISceneObjectError() = default;
    virtual const std::shared_ptr<const IErrorRef>& errorRef() const = 0;
};

class CustomErrorWithRef final : public IError, public ISceneObjectError {
public:
    CustomErrorWithRef(std::shared_ptr<const CustomError> error, std::shared_ptr<const IErrorRef> errorRef)
        : error(std::move(error)), errorRef_(std::move(errorRef)) {}
    CustomErrorWithRef(std::string error, std::shared_ptr<const IErrorRef> errorRef)
        : CustomErrorWithRef(std::make_shared<CustomError>(std::move(error)), std::move(errorRef)) {}

    std::string AsString() const override;
    const std::shared_ptr<const IErrorRef>& errorRef() const override { return errorRef_; }

    std::shared_ptr<const CustomError> error;

private:
    std::shared_ptr<const IErrorRef> errorRef_;
};

/// An object of a scene. Its text says "ObjetName", which readers of these texts also meet.
class SceneErrorRef final : public IErrorRef {
public:
    SceneErrorRef(std::string scenePath, const SceneObject& object)
        : scenePath(std::move(scenePath)), gameObjectName(object.name) {}
    std::string AsString() const override { return "[ScenePath=" + scenePath + ", ObjetName=" + gameObjectName + "]"; }
    Option<ErrorContext> GetContext() const override { return Option<ErrorContext>::None(); }

    std::string scenePath;
    std::string gameObjectName;
};

class TemplateErrorRef final : public IErrorRef {
public:
    TemplateErrorRef(Asset<Template> templ, const SceneObject& go) : templ(std::move(templ)), objectName(go.name) {}
    std::string AsString() const override;
    Option<ErrorContext> GetContext() const override { return Option<ErrorContext>::Some(templ); }

    Asset<Template> templ;
    std::string objectName;
};

class DataAssetErrorRef final : public IErrorRef {
public:
    explicit DataAssetErrorRef(std::string dataAsset) : dataAsset(std::move(dataAsset)) {}
    std::string AsString() const override { return "[DataAssetName=" + dataAsset + "]"; }
    Option<ErrorContext> GetContext() const override { return Option<ErrorContext>::Some(dataAsset); }

    std::string dataAsset;
};

class SceneObjectErrorRef final : public IErrorRef {
public:
    explicit SceneObjectErrorRef(SceneObject& go) : go(go), name_(go.name) {}
    std::string AsString() const override { return "[ObjectName=" + name_ + "]"; }
    Option<ErrorContext> GetContext() const override { return Option<ErrorContext>::Some(go); }

    Ref<SceneObject> go;

private:
    std::string name_;
};

/// A component that checks its own data; no errors when all is well.
class ICustomValidation {
public:
    virtual ~ICustomValidation() = default;
    /// Named apart from the engine's own load check of a component, which answers nothing.
    virtual std::vector<CustomError> ValidateSelf() const = 0;
};

/// Runs the self-checks of every component in the tree, inactive ones too, each error with where it was found.
std::vector<CustomErrorWithRef> ValidateTree(
    SceneObject& root, const std::function<std::shared_ptr<const IErrorRef>(const SceneObject&)>& where);

}  // namespace topsy::Validation
