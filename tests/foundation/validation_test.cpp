/*
 * Checks how validation errors read as text and how ValidateTree gathers them from a tree of scene
 * objects. An error has an optional message, and a reference adds the place where it was found in
 * front of that message. NamedWell gives the tree test its errors; the fixture registers it first,
 * because the scene text names it as a component.
 */
#include "foundation/validation.h"

#include "engine/scene/world.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace Validation;

/// Says that its object's name must not be "bad".
class NamedWell final : public Component, public ICustomValidation {
public:
    COMPONENT(NamedWell, Component)
    std::vector<CustomError> ValidateSelf() const override {
        if (Object().name != "bad") return {};
        // The second error has no message, which lets the tree test show that such an error is
        // still reported and not dropped.
        return {CustomError(std::string("a bad name")), CustomError(std::nullopt)};
    }
};

class ValidationTest : public Stage {
protected:
    ValidationTest() { Register<NamedWell>(); }
};

TEST_F(ValidationTest, ErrorsAndWhereTheyWereFoundReadAsTheirTexts) {
    Start("[{name: Lamp}]");
    SceneObject& lamp = At("Lamp");
    const auto scene = std::make_shared<SceneErrorRef>("Cafe", lamp);
    EXPECT_EQ(scene->AsString(), "[ScenePath=Cafe, ObjetName=Lamp]");
    // A scene reference gives no context, although it was made from the lamp; the object reference
    // below does give one.
    EXPECT_TRUE(scene->GetContext().isNone());
    const auto object = std::make_shared<SceneObjectErrorRef>(lamp);
    EXPECT_EQ(CustomErrorWithRef("too dim", object).AsString(), "Error in [ObjectName=Lamp]: too dim");
    EXPECT_TRUE(object->GetContext().isSome());
    EXPECT_EQ(CustomError(std::nullopt).AsString(), "");
    // Without a message the prefix stays whole, so the text ends in a colon and a space.
    EXPECT_EQ(CustomErrorWithRef(std::make_shared<CustomError>(std::nullopt), scene).AsString(),
              "Error in [ScenePath=Cafe, ObjetName=Lamp]: ");
    EXPECT_EQ(DataAssetErrorRef("MoreAppsData").AsString(), "[DataAssetName=MoreAppsData]");
    EXPECT_EQ(TemplateErrorRef(std::make_shared<Template>(Template{"cafe/Lamp"}), lamp).AsString(),
              "[TemplateName=cafe/Lamp, ObjectName=Lamp]");
    EXPECT_FALSE(NonEmptyAttribute().allowNullObjects);
    EXPECT_TRUE(NonEmptyAttribute(true).allowNullObjects);
}

TEST_F(ValidationTest, ATreeIsCheckedInactiveObjectsToo) {
    Start(R"(
- name: Shop
  components: [NamedWell]
  children:
    - {name: bad, active: false, components: [NamedWell]}
    - {name: good, components: [NamedWell]}
)");
    // The lambda makes the reference for an object with errors, so the caller decides how the
    // place is described.
    const auto errors = ValidateTree(
        At("Shop"), [](const SceneObject& object) { return std::make_shared<SceneErrorRef>("Shop", object); });
    // Shop and good pass, and the inactive bad gives both of its errors. This is an ASSERT because
    // the next lines index the list and must not run on a shorter one.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].AsString(), "Error in [ScenePath=Shop, ObjetName=bad]: a bad name");
    EXPECT_EQ(errors[1].AsString(), "Error in [ScenePath=Shop, ObjetName=bad]: ");
}

}  // namespace
}  // namespace topsy
