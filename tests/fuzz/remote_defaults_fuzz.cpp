// The remote-config defaults reader, on any text: it answers the defaults or throws a standard exception, and a value
// that names a resource reads only from inside the resource folder.

#include <exception>
#include <fstream>
#include <functional>
#include <random>

#include "engine/storage/resources.h"
#include "fuzz_run.h"
#include "services/bindings/remote_config.h"

namespace topsy::fuzz {
namespace {

/// A resource folder with two texts, and a file beside the folder that no resource name may reach. What that file
/// holds is drawn afresh for each process and known only by its hash, so that the fuzzer cannot learn it from the
/// comparison and write it into a default of its own.
struct Folders {
    Folders() {
        std::ofstream(root / "resources" / "Inner.json") << "{\"inner\": true}";
        std::ofstream(root / "resources" / "nested" / "Deep.txt") << "deep";
        std::random_device random;
        std::string outside;
        for (int i = 0; i < 4; ++i) outside += std::to_string(random());
        std::ofstream(root / "Outside.json") << outside;
        outsideHash = std::hash<std::string>()(outside);
    }

    std::filesystem::path root = FuzzRun::Folder("remote-defaults");
    bool made = std::filesystem::create_directories(root / "resources" / "nested");
    Resources resources{{root / "resources"}};
    std::size_t outsideHash = 0;
};

}  // namespace
}  // namespace topsy::fuzz

void topsy::fuzz::TestOne(std::string_view bytes) {
    static Folders folders;

    try {
        const RemoteConfig::LocalConfigValues defaults =
            RemoteConfig::LocalConfigValues::Create(RemoteConfig::RemoteConfigData::Parse(std::string(bytes)));
        for (const auto& [key, value] : defaults.values) {
            const auto* text = std::get_if<std::string>(&value);
            if (text && std::hash<std::string>()(*text) == folders.outsideHash) {
                Fail("a default read a file outside the resources");
            }
        }
    } catch (const std::exception&) {
        // What the reader throws for a malformed text is what its caller expects.
    }
}
