#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace topsy::serve {

/// What a more-apps server answers. In the two records, `{base}` stands for the server's own address,
/// `{base64:NAME}` for the Base64 of the picture NAME, and `{utf16-base64:FILE}` for the Base64 of the UTF-16LE form
/// of a text that the folder held.
struct MoreAppsSite {
    std::string version;
    std::string apps;
    std::string icon;
    std::map<std::string, std::string, std::less<>> pictures;  ///< PNG bytes by file name, "Main.png".
    std::map<std::string, std::string, std::less<>> texts;     ///< By file name.

    /// Reads version.txt, apps.json and icon.json, the PNG files of pictures/, the texts named in the records, and
    /// draws each sprite of pictures.svg as a PNG of that id. Throws when a file is missing or malformed.
    static MoreAppsSite FromFolder(const std::filesystem::path& folder);

    /// A record with its stand-ins filled in.
    std::string Expand(const std::string& record, const std::string& base) const;
};

/// The more-apps routes, under /moreapps: GET version, POST apps and POST icon (each with the form field "text"
/// holding a JSON object with "AppName"), and GET pictures/NAME. Only pictures of the site are ever read.
void Serve(httplib::Server& server, std::shared_ptr<const MoreAppsSite> site, std::string base);

std::string EncodeBase64(std::string_view bytes);
/// UTF-8 to UTF-16LE; a byte that is no UTF-8 becomes U+FFFD.
std::string ToUtf16Le(std::string_view text);

}  // namespace topsy::serve
