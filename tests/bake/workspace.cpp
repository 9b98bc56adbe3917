#include "workspace.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "bake/files.h"

namespace topsy::bake {
namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "topsy-bake-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    return pattern;
}

}  // namespace

std::string Svg(std::string_view body, std::string_view rootAttributes) {
    return fmt::format("<svg xmlns='http://www.w3.org/2000/svg' viewBox='5 5 8 8' {}>\n{}</svg>", rootAttributes, body);
}

Workspace::Workspace()
    : root_(MakeTemporaryFolder()), options_{.content = root_ / "content", .out = root_ / "out", .threads = 2} {}

Workspace::~Workspace() {
    std::filesystem::remove_all(root_);
}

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
    EXPECT_THAT(Bake(options_), ElementsAre(AllOf(StartsWith(place), HasSubstr(words)))) << text;
}

}  // namespace topsy::bake
