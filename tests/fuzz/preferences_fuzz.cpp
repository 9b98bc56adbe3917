// The preference file reader, on any file: it keeps what it can read and sets aside what it cannot, and what it
// kept is written back unchanged.

#include <fstream>

#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "fuzz_run.h"

namespace topsy::fuzz {
namespace {

const std::filesystem::path kFile = "preferences.json";

/// The file that the preferences of `folder` write once they are changed and changed back.
std::string Resaved(const std::filesystem::path& folder) {
    Preferences preferences(folder);
    Preferences::SetInt("\x01touched", 1);
    Preferences::DeleteKey("\x01touched");
    if (!Preferences::Save()) Fail("the preferences cannot be saved");
    return ReadFile(folder / kFile).value_or("");
}

}  // namespace
}  // namespace topsy::fuzz

void topsy::fuzz::TestOne(std::string_view bytes) {
    const std::filesystem::path first = FuzzRun::Folder("first");
    std::ofstream(first / kFile, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const std::string once = Resaved(first);
    const bool setAside = std::filesystem::exists(first / "preferences.json.unreadable-1");
    if (setAside && once != "{}") Fail("a file that was set aside left values behind");

    // What was read survives a save and a reading.
    const std::filesystem::path second = FuzzRun::Folder("second");
    std::filesystem::copy_file(first / kFile, second / kFile);
    if (Resaved(second) != once) Fail("what was read is not written back the same");
}
