#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/run_service.h"

namespace topsy {

/// How a load or an unload stands.
struct SceneOperation {
    bool done = false;
    bool failed = false;  ///< The reason is in the log, and nothing of the scene was left behind.
};

/// Loads and unloads the files under scenes/ beside the first scene. Requests are carried out in order at the start of
/// the next frame. One for a scene that is already as asked is simply done.
class Scenes : public RunService<Scenes> {
public:
    static std::shared_ptr<const SceneOperation> Load(std::string name) { return Get().Ask(std::move(name), true); }
    static std::shared_ptr<const SceneOperation> Unload(std::string name) { return Get().Ask(std::move(name), false); }
    static bool IsLoaded(std::string_view name);

    /// Builds the scene and wakes it within the call. False, with one error logged, when it has a fault.
    static bool LoadNow(const std::string& name);
    void CarryOutRequests();

private:
    struct Request {
        std::string name;
        bool load;
        std::shared_ptr<SceneOperation> operation = std::make_shared<SceneOperation>();
    };

    std::shared_ptr<const SceneOperation> Ask(std::string name, bool load);

    std::vector<Request> requests_;
};

}  // namespace topsy
