#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "bake/bake.h"
#include "engine/storage/temporary_folder.h"

namespace topsy::bake {

/// A sheet with `body` on its second line, and a view box too small to hold anything.
std::string Svg(std::string_view body, std::string_view rootAttributes = "");

/// A test with a content folder and an output folder of its own.
class Workspace : public testing::Test {
protected:
    Workspace();

    /// `name` is relative to the content folder.
    void Write(const std::filesystem::path& name, std::string_view text) const;
    /// Expects no errors.
    void BakeCleanly() const;
    /// Expects that a content file with this text is the one error, reported at `line` with `words` in the message.
    void ExpectRejected(const std::filesystem::path& name, std::string_view text, int line,
                        const std::string& words) const;

    TemporaryFolder folder_;
    std::filesystem::path root_ = folder_.Path();
    Options options_;
};

}  // namespace topsy::bake
