// Everything that the more-apps server sends, from any bytes: the dialog's and the icon's answers with their Base64
// pictures, their language table and the names that become files, the version, and the pictures fetched by address.
// Every reader answers or throws a standard exception, and no name from outside leads out of its folder.

#include <exception>

#include "engine/render/bitmap.h"
#include "foundation/downloads/file_names.h"
#include "foundation/extensions.h"
#include "fuzz_run.h"
#include "monetization/moreapps/more_apps_data.h"
#include "services/language/language_manager.h"

namespace topsy::fuzz {
namespace {

const std::filesystem::path kFolder = "/data/MoreApps/1";

/// A name from the server becomes one file right inside the folder, or is refused.
void CheckFileName(std::string_view name) {
    std::filesystem::path file;
    try {
        file = FileIn(kFolder, name);
    } catch (const std::invalid_argument&) {
        return;
    }
    const std::string leaf = file.filename().string();
    if (file.parent_path() != kFolder || leaf.empty() || leaf.starts_with('.') ||
        leaf.find('\0') != std::string::npos) {
        Fail("a name from the server leads out of its folder");
    }
}

void Picture(std::string_view base64) {
    if (const std::optional<std::string> bytes = DecodeBase64(base64)) Bitmap::DecodePng(*bytes);
}

void Answer(std::string_view text) {
    try {
        const MoreAppsInfo info = MoreAppsInfo::Parse(text);
        Picture(info.MainBannerImageBinary);
        Picture(info.MainBannerIconBinary);
        for (const MoreAppsOtherApps& app : info.AppList.value_or(std::vector<MoreAppsOtherApps>())) {
            Picture(app.IconBinary);
            CheckFileName(app.Name + ".png");
        }
        if (const std::string table = ConvertFromURL(info.Languages); !table.empty()) {
            LanguageManager().Load_JsonFile(table, false);
        }
    } catch (const std::exception&) {
    }
    try {
        Picture(MoreAppsIconInfo::Parse(text).IconBinary);
    } catch (const std::exception&) {
    }
}

}  // namespace
}  // namespace topsy::fuzz

void topsy::fuzz::TestOne(std::string_view bytes) {
    Answer(bytes);
    Bitmap::DecodePng(bytes);
    CheckFileName(bytes);
    // The language table as it arrives, and as it reads once decoded.
    LanguageManager languages;
    languages.Load_JsonFile(ConvertFromURL(bytes), false);
    languages.Load_JsonFile(bytes, false);
}
