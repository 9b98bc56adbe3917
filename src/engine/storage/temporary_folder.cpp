/*
 * Makes a folder with a unique name under the system's temporary directory and deletes it on
 * destruction.
 */
#include "engine/storage/temporary_folder.h"

#include <cerrno>
#include <cstdlib>

namespace topsy {

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "topsy-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "cannot make " + name);
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a failed removal passes silently.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace topsy
