#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace topsy {

/// Turns a text that came from outside into exactly one file or folder name. Letters, digits, spaces and
/// `-_.()+,'!&~=@[]{};#$` stay as they are, as do the bytes of non-ASCII characters; every other byte, `%` included,
/// becomes `%XX`. A name of only dots, or one that starts with a dot, has its first dot escaped too, so that nothing
/// names a folder above or a hidden file. The mapping never sends two texts to one name. Throws invalid_argument for an
/// empty text and for one whose name would be longer than a file system allows.
std::string PathComponent(std::string_view text);

/// The file of that name in the folder, the name made safe with PathComponent.
std::filesystem::path FileIn(const std::filesystem::path& folder, std::string_view fileName);

}  // namespace topsy
