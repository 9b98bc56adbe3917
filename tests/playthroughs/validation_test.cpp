/*
 * Builds every template and every scene among the resources and runs the self-checks of their
 * components over the whole object trees. One driver lists the resources and checks the templates,
 * and is gone before the scenes begin; after that each scene gets a driver of its own. Findings
 * gathers the errors of all these runs, so one pass reports everything that is wrong and not just
 * the first thing.
 */
#include "foundation/validation.h"
#include "app/app_setup.h"
#include "drive/driver.h"
#include "engine/scene/world.h"
#include "engine/storage/resources.h"
#include "engine/storage/temporary_folder.h"
#include "monetization/moreapps/more_apps_banner.h"

namespace topsy {
namespace {

using namespace Validation;

/// How many components checked themselves, and what they found.
struct Findings {
    // Counts the components that can check themselves, so that an empty error list can be told
    // from a run in which nothing was checked.
    int checked = 0;
    std::vector<std::string> errors;

    // Walks the tree twice: once to count, inactive objects included, and once to validate. The
    // caller's `where` makes the reference that tells which template or scene an object came from.
    void Add(SceneObject& root, const std::function<std::shared_ptr<const IErrorRef>(const SceneObject&)>& where) {
        root.Visit(Include::InactiveToo, [&](SceneObject& object) {
            for (Component& component : object.Components())
                checked += dynamic_cast<ICustomValidation*>(&component) != nullptr;
        });
        for (const CustomErrorWithRef& error : ValidateTree(root, where)) errors.push_back(error.AsString());
    }
};

/// Each shipped scene is made as the first scene of a run of its own, and checked before it has had a frame.
TEST(ShippedValidation, EveryShippedSceneAndTemplatePassesItsSelfChecks) {
    // Shared by all the drivers, and declared before them so that the folder outlives each one.
    TemporaryFolder data;
    Findings findings;
    std::vector<std::string> scenes;
    {
        Driver lister(TopsyTower(), Options{.seed = 1, .dataFolder = data.Path()});
        scenes = Resources::List("scenes");
        std::vector<std::string> templates;
        // Cuts the ten characters of "templates/", because templates are loaded by their bare
        // name.
        for (const std::string& name : Resources::List("templates")) templates.push_back(name.substr(10));
        // Made under an inactive holder, the templates never wake.
        const Ref<SceneObject> holder = SceneObject::Create("Holder");
        holder->SetActive(false);
        for (const std::string& name : templates) {
            const Asset<Template> found = Resources::Load<Template>(name);
            ASSERT_TRUE(found) << name;
            const Ref<SceneObject> made = Instantiate(found, {.parent = holder});
            ASSERT_TRUE(made) << name;
            // Holds its own copy of the asset handle, as the errors refer to the template.
            findings.Add(*made, [found](const SceneObject& object) {
                return std::make_shared<TemplateErrorRef>(found, object);
            });
        }
        // Guards against a listing that comes back empty, with which the loop above would pass
        // without checking anything.
        EXPECT_GT(templates.size(), 20u);
    }
    for (const std::string& path : scenes) {
        const std::string scene = path.substr(7);  // after "scenes/"
        AppSetup app = TopsyTower();
        app.firstScene = scene;
        Driver run(app, Options{.seed = 1, .dataFolder = data.Path()});
        // No step is taken between making the driver and this walk, so the objects are seen as the
        // scene set them up.
        for (const Ref<SceneObject>& top : World::TopLevel()) {
            findings.Add(*top,
                         [scene](const SceneObject& object) { return std::make_shared<SceneErrorRef>(scene, object); });
        }
    }
    EXPECT_THAT(scenes, testing::Contains("scenes/Intro"));
    EXPECT_GE(findings.checked, 1) << "the title screen's banner checks itself";
    EXPECT_THAT(findings.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
