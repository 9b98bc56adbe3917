#include "serve/site.h"

#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "bake/art/renderer.h"
#include "bake/art/sheet.h"

namespace topsy::serve {
namespace {

// Binary mode keeps PNG bytes intact on platforms that translate line ends. An empty file gives an
// empty string.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void DrawSprites(const std::filesystem::path& file, MoreAppsSite& site) {
    const bake::Sheet sheet = bake::ReadSheet(file, ReadWhole(file));
    for (const bake::Drawing& drawing : sheet.drawings) {
        if (drawing.framing != bake::Framing::Box) throw std::runtime_error(drawing.id + " needs a data-box");
        // The casts drop fractions, so a box 64.9 wide gives a picture 64 pixels wide.
        const bake::Size size{static_cast<int>(drawing.frame.width), static_cast<int>(drawing.frame.height)};
        site.pictures[drawing.id + ".png"] = bake::Render(sheet, drawing, drawing.frame, size).ToPng();
    }
}

/// Whether the form carries a JSON object that names the asking app.
bool AsksProperly(const httplib::Request& request) {
    if (!request.has_param("text")) return false;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so fails the test below. The contains check must come before the const index,
    // which has no defined result for a missing key.
    const nlohmann::json asked = nlohmann::json::parse(request.get_param_value("text"), nullptr, false);
    return asked.is_object() && asked.contains("AppName") && asked["AppName"].is_string();
}

}  // namespace

// Packs three bytes into 24 bits and emits four digits of six bits, with '=' for each byte missing
// from the last group. The single byte "M" (0x4D) makes the block 0x4D0000, whose digits 19 and 16
// give "TQ==". Empty input gives an empty string.
std::string EncodeBase64(std::string_view bytes) {
    static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned block = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) block |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) block |= static_cast<unsigned char>(bytes[i + 2]);
        text += kDigits[(block >> 18) & 63];
        text += kDigits[(block >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(block >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[block & 63] : '=';
    }
    return text;
}

std::string ToUtf16Le(std::string_view text) {
    std::string out;
    const auto unit = [&](unsigned value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell the length of the sequence; 0 marks a byte that cannot
        // start one.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text advances by one byte only, so E2 82 at the end
        // becomes two U+FFFD.
        if (length == 0 || i + length > text.size()) {
            unit(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: five bits for length 2, four for 3, three for 4.
        // E2 82 AC starts with 2, grows to 0x82 and then 0x20AC, written as AC 20.
        unsigned code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (code >= 0x10000) {
            // Code points above U+FFFF need a surrogate pair. U+1F600 leaves 0xF600, which splits
            // into D83D and DE00.
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        } else {
            unit(code);
        }
        i += length;
    }
    return out;
}

MoreAppsSite MoreAppsSite::FromFolder(const std::filesystem::path& folder) {
    MoreAppsSite site;
    site.version = ReadWhole(folder / "version.txt");
    // Drops the line end that editors leave, so that the version is sent bare.
    while (!site.version.empty() && std::isspace(static_cast<unsigned char>(site.version.back())))
        site.version.pop_back();
    site.apps = ReadWhole(folder / "apps.json");
    site.icon = ReadWhole(folder / "icon.json");
    if (std::filesystem::is_directory(folder / "pictures")) {
        for (const auto& entry : std::filesystem::directory_iterator(folder / "pictures")) {
            if (entry.path().extension() == ".png") site.pictures[entry.path().filename().string()] = ReadWhole(entry);
        }
    }
    // Sprites come after the PNG files, so a sprite replaces a picture of the same name.
    if (std::filesystem::exists(folder / "pictures.svg")) DrawSprites(folder / "pictures.svg", site);
    static const std::regex kText(R"(\{utf16-base64:([A-Za-z0-9_.-]+)\})");
    // Loading the named texts here makes a missing one fail at start. Picture names are not
    // checked until Expand looks them up.
    for (const std::string* record : {&site.apps, &site.icon}) {
        for (std::sregex_iterator match(record->begin(), record->end(), kText), end; match != end; ++match) {
            site.texts[(*match)[1]] = ReadWhole(folder / (*match)[1].str());
        }
    }
    return site;
}

// Copies the text between matches and puts a value in place of each match. Inserted values are not
// scanned again, and braces that do not fit the pattern stay as they are.
std::string MoreAppsSite::Expand(const std::string& record, const std::string& base) const {
    static const std::regex kStandIn(R"(\{(base|base64:([A-Za-z0-9_. -]+)|utf16-base64:([A-Za-z0-9_.-]+))\})");
    std::string expanded;
    auto from = record.cbegin();
    for (std::sregex_iterator match(record.begin(), record.end(), kStandIn), end; match != end; ++match) {
        expanded.append(from, (*match)[0].first);
        from = (*match)[0].second;
        // Group 1 is everything inside the braces, group 2 a picture name and group 3 a text name.
        // Exactly one of the three cases applies to a match.
        if ((*match)[1] == "base") {
            expanded += base;
        } else if ((*match)[2].matched) {
            const auto picture = pictures.find((*match)[2].str());
            if (picture == pictures.end()) throw std::runtime_error("no picture " + (*match)[2].str());
            expanded += EncodeBase64(picture->second);
        } else {
            const auto text = texts.find((*match)[3].str());
            if (text == texts.end()) throw std::runtime_error("no text " + (*match)[3].str());
            expanded += EncodeBase64(ToUtf16Le(text->second));
        }
    }
    expanded.append(from, record.cend());
    return expanded;
}

// The handlers hold their own copies of the pointer and the base, so they stay valid after the
// caller lets go. The server may run them on several threads at once, which works without a lock
// because the site is const.
void Serve(httplib::Server& server, std::shared_ptr<const MoreAppsSite> site, std::string base) {
    server.Get("/moreapps/version", [site](const httplib::Request&, httplib::Response& response) {
        response.set_content(site->version, "text/plain");
    });
    // Builds the same handler for either record; the member pointer selects which one to expand.
    const auto record = [site, base](std::string MoreAppsSite::*which) {
        return [site, base, which](const httplib::Request& request, httplib::Response& response) {
            if (!AsksProperly(request)) {
                response.status = 400;
                return;
            }
            response.set_content(site->Expand((*site).*which, base), "application/json");
        };
    };
    server.Post("/moreapps/apps", record(&MoreAppsSite::apps));
    server.Post("/moreapps/icon", record(&MoreAppsSite::icon));
    server.Get(R"(/moreapps/pictures/([^/]+))", [site](const httplib::Request& request, httplib::Response& response) {
        // The name is only a key into the loaded map, so a request never becomes a file path.
        const auto picture = site->pictures.find(request.matches[1].str());
        if (picture == site->pictures.end()) {
            response.status = 404;
            return;
        }
        response.set_content(picture->second, "image/png");
    });
}

}  // namespace topsy::serve
