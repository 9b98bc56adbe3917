#pragma once

#include <gmock/gmock.h>

#include <string_view>

#include "drive/driver.h"
#include "engine/scene/world.h"
#include "support/test_content.h"

namespace topsy {

/// A test that writes its own scenes and runs them. It fails on any error or exception in the log that it has not
/// taken.
class Stage : public testing::Test {
protected:
    ~Stage() override { End(); }

    /// Adds a resource for the runs of this test.
    void Write(std::string_view path, std::string_view text) const;
    template <class... Classes>
    void Register() {
        app_.registerComponents = [](ComponentRegistry& classes) { classes.Register<Classes...>(); };
    }
    /// Ends any earlier run and starts one with this first scene, which wakes but has not had a frame.
    void Start(std::string_view scene = "[]");
    void End();
    void Step(int frames = 1) { driver_->Step(frames); }
    /// A finger comes down and is lifted.
    void Tap(Vector2 pixel);

    /// The errors and exceptions logged since the last call.
    std::vector<std::string> TakeFaults();

    /// Throws when there is none.
    static SceneObject& At(std::string_view path) { return *World::Find(path); }
    template <class T>
    static T& The(std::string_view path) {
        return *At(path).GetComponent<T>();
    }

    TemporaryFolder folder_;
    AppSetup app_{.firstScene = "First"};
    Options options_ = WithTestContent({.resourceFolders = {folder_.Path()}});
    SoundOutput speakers_ = SoundOutput::None;
    std::optional<Driver> driver_;

private:
    std::size_t faultsTaken_ = 0;
};

MATCHER_P(IsNear, expected, "") {
    return glm::length(arg - expected) < 1e-3f;
}

}  // namespace topsy

namespace glm {

template <length_t N>
void PrintTo(const vec<N, float>& vector, std::ostream* out) {
    for (length_t i = 0; i < N; ++i) *out << (i == 0 ? "(" : ", ") << vector[i];
    *out << ")";
}

}  // namespace glm
