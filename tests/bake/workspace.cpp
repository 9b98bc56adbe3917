/*
 * Gives each test a content and an output folder, runs Bake on them and turns the errors it
 * returns into test expectations.
 */
#include "workspace.h"

#include "bake/files.h"

namespace topsy::bake {

std::string Svg(std::string_view body, std::string_view rootAttributes) {
    return fmt::format("<svg xmlns='http://www.w3.org/2000/svg' viewBox='5 5 8 8' {}>\n{}</svg>", rootAttributes, body);
}

// The paths are built from root_, which must stay declared, and so initialised, before options_.
Workspace::Workspace() : options_{.content = root_ / "content", .out = root_ / "out", .threads = 2} {}

void Workspace::Write(const std::filesystem::path& name, std::string_view text) const {
    WriteFile(options_.content / name, text);
}

void Workspace::BakeCleanly() const {
    EXPECT_THAT(Bake(options_), testing::IsEmpty());
}

void Workspace::ExpectRejected(const std::filesystem::path& name, std::string_view text, int line,
                               const std::string& words) const {
    using namespace testing;
    Write(name, text);
    const std::string place = fmt::format("{}:{}: ", (options_.content / name).string(), line);
    // ElementsAre with one matcher also fails on a second error.
    EXPECT_THAT(Bake(options_), ElementsAre(AllOf(StartsWith(place), HasSubstr(words)))) << text;
}

}  // namespace topsy::bake
