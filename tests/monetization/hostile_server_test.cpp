/*
 * Runs the more-apps dialog and icon against servers that misbehave, after a friendly server has
 * filled the cache with version 1. Each row of kServers registers its own routes on a second
 * server, and the one parameterised test runs once for each row. The test compares the data folder
 * before and after, checks which files were written, and presses the buttons to see which links
 * leave. It also limits the longest frame, so a transfer that holds up the main loop fails. The
 * friendly part must be over and its server stopped before the first listing of the files, since
 * that listing is the standard for the later one.
 */
#include <nlohmann/json.hpp>

#include <functional>

#include "engine/storage/files.h"
#include "more_apps_stage.h"
#include "services/kidlock/kid_lock.h"

namespace topsy {
namespace {

using testing::AnyOf;
using testing::HasSubstr;
using testing::IsEmpty;

/// A server that answers a second version in some unkind way.
struct Hostile {
    // Goes into the failure messages and, with other characters replaced, into the test's name.
    std::string name;
    // Called before the server listens, with the address that the app will use and the file
    // address of a picture outside the data folder.
    std::function<void(httplib::Server&, const std::string& base, const std::string& localPicture)> routes;
    bool replacesTheVersion = false;  ///< Its answer is whole and sound, however odd, and may be kept.
    // When false, the app is pointed at port 1 and the hostile server is not started.
    bool listens = true;
};

void Answer(httplib::Response& response, const std::string& text) {
    response.set_content(text, "application/json");
}

/// The dialog's record of one app, with these members changed.
std::string AppsRecord(const std::string& base, nlohmann::json changes) {
    nlohmann::json record = nlohmann::json::parse(MoreAppsStage::ThreeApps());
    // A patch object replaces the members it names. A list is replaced whole, not element by
    // element.
    record.merge_patch(changes);
    std::string text = record.dump();
    // Puts the server's address in place of each {base} mark, which is 6 characters long. The
    // search starts from the front each time, so it ends only if the address itself does not
    // contain the mark.
    for (std::size_t at; (at = text.find("{base}")) != std::string::npos;) text.replace(at, 6, base);
    return text;
}

// GoogleTest finds this by the type of its argument and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Hostile& server, std::ostream* out) {
    *out << server.name;
}

}  // namespace

class HostileServerTest : public MoreAppsStage, public testing::WithParamInterface<Hostile> {
protected:
    /// Everything below the data folder, with its bytes.
    std::map<std::string, std::string> Files() const {
        // Keys are relative and use forward slashes on every platform, which the prefix checks and
        // the slash count in the test depend on. A file that cannot be read is listed with empty
        // bytes.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data_.Path())) {
            if (entry.is_regular_file()) {
                files[std::filesystem::relative(entry.path(), data_.Path()).generic_string()] =
                    ReadFile(entry.path()).value_or("");
            }
        }
        return files;
    }

    // Separate from the server that gives out the first version, which is stopped before this one
    // is bound.
    LoopbackServer hostile_;
};

TEST_P(HostileServerTest, NeverBlocksCrashesReadsLocalFilesWritesOutsideTheCacheOrDamagesTheKeptVersion) {
    const Hostile& server = GetParam();
    Listen();
    StartApp();
    // Both the dialog's data and the icon must have arrived, or there would be no complete version
    // to compare with later.
    StepUntil([] { return Dialog().m_AppsLoaded; });
    StepUntil(IconShown);
    End();
    server_.Stop();
    const auto kept = Files();

    // A picture of the machine's own, which must never be read.
    TemporaryFolder local;
    // The bytes of this red picture serve as the marker: finding them in a file of the data folder
    // would mean that a file address was followed.
    ASSERT_FALSE(WriteFileAtomically(local.Path() / "own.png", Png({255, 0, 0, 255})));
    // The order matters: binding gives the address, the routes need that address for their
    // answers, and listening starts once the routes are in place.
    hostile_.Bind();
    const std::string base = server.listens ? hostile_.At("") : "http://127.0.0.1:1";
    server.routes(hostile_.server, base, "file://" + (local.Path() / "own.png").string());
    if (server.listens) hostile_.Listen();
    Write("MoreAppsData.json", nlohmann::json{{"MoreAppsIconLink", base + "/moreapps/icon"},
                                              {"MoreAppsVersionUrl", base + "/moreapps/version"},
                                              {"MoreAppsLink", base + "/moreapps/apps"},
                                              {"MoreAppsName", "Topsy"}}
                                   .dump());
    // The icon takes its new version from the remote configuration, while the dialog asks the
    // version address. Both need a version other than the kept "1" to have a reason to download.
    Write("RemoteConfigData.json", R"({"m_Data": [{"Key": "MoreAppsIconVersion", "Type": 2, "StringValue": "2"}]})");
    StartApp();
    // Five tries 3 s apart, each waiting at most half a second.
    Step(10);
    // The steps before this let the checks begin; asked too early, the condition could hold
    // because nothing had started.
    StepUntil([] { return !Dialog().IsChecking() && !Dialog().IsDownloading() && !Icon().IsDownloading(); }, 30);
    // Blocking on a stalled transfer would take at least its limit of half a second.
    EXPECT_LT(longestFrame_.count(), 0.4) << server.name;
    // The kept version must still be usable, whatever the server did to the new one.
    EXPECT_TRUE(Dialog().m_AppsLoaded) << server.name;
    EXPECT_TRUE(IconShown()) << server.name;

    for (const auto& [file, bytes] : Files()) {
        EXPECT_TRUE(file == "preferences.json" || file.starts_with("MoreApps/") ||
                    file.starts_with("MoreAppsIconInfo/"))
            << server.name << " wrote " << file;
        // Cache files lie exactly two folders deep, as in "MoreApps/a/b". A version or an app name
        // with slashes in it would change the depth and be caught here, even below the right
        // folder.
        EXPECT_EQ(std::ranges::count(file, '/'), file == "preferences.json" ? 0 : 2) << file;
        EXPECT_NE(bytes, Png({255, 0, 0, 255})) << server.name << " read a local file into " << file;
    }
    const auto now = Files();
    for (const auto& [file, bytes] : kept) {
        // The preferences may be rewritten by any run, so their bytes are not compared; the two
        // versions in them are checked separately below.
        if (file == "preferences.json") continue;
        // A file that is gone compares as empty and so fails against its old bytes. New files
        // beside the old ones are allowed.
        EXPECT_EQ(now.contains(file) ? now.at(file) : "", bytes) << server.name << " changed " << file;
    }
    // A version may be recorded only after its whole download succeeded. If it were stored
    // earlier, the app would take the broken download for the current one.
    if (!server.replacesTheVersion) {
        EXPECT_EQ(Preferences::GetString("MoreAppsVersion"), "1") << server.name;
        EXPECT_EQ(Preferences::GetString("MoreAppsIconInfoVersion"), "1") << server.name;
    }
    // No link leaves but a web address, and only after the gate.
    for (const Ref<Button>& button : At("Gui/MoreApps").GetComponentsInTree<Button>(Include::InactiveToo)) {
        // Inactive buttons are raised too, so a link does not escape the check by belonging to a
        // hidden part of the dialog.
        button->clicked.Raise();
        Step(20);
        // Some buttons ask the kid lock first; its answer lets the link through, so that there is
        // something to check.
        if (KidLock::Instance->IsOpen()) MoreAppsStage::Answer("42");
        for (const std::string& link : Links()) {
            EXPECT_TRUE(link.starts_with("https://")) << server.name << " " << button->Object().name << " " << link;
        }
    }
    // Each fault must be one of these four kinds. A run without faults passes as well.
    for (const std::string& fault : TakeFaults()) {
        EXPECT_THAT(fault,
                    AnyOf(HasSubstr("Cant download json request so abort update"),
                          HasSubstr("Textures download has errors"), HasSubstr("is no Base64"), HasSubstr("is no PNG")))
            << server.name;
    }
    End();
    hostile_.Stop();
}

// Each row gives the name, the routes and, where they differ from the defaults, the two flags. The
// handlers outlive the call that registers them, so they capture the addresses by value.
const Hostile kServers[] = {
    {"down", [](httplib::Server&, const std::string&, const std::string&) {}, false, false},
    {"stalling",
     [](httplib::Server& server, const std::string&, const std::string&) {
         server.Get("/moreapps/version", [](const httplib::Request&, httplib::Response& response) {
             // At 800 ms this is longer than the half second that a try waits, so the sound answer
             // behind it comes too late.
             std::this_thread::sleep_for(std::chrono::milliseconds(800));
             response.set_content("2", "text/plain");
         });
     }},
    {"stalling after the version",
     [](httplib::Server& server, const std::string&, const std::string&) {
         // The version comes at once, so it is the later requests for the apps and the icon that
         // stall.
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         server.Post(R"(/moreapps/(apps|icon))", [](const httplib::Request&, httplib::Response& response) {
             std::this_thread::sleep_for(std::chrono::milliseconds(800));
             Answer(response, "{}");
         });
     }},
    {"endless",
     [](httplib::Server& server, const std::string&, const std::string&) {
         server.Get("/moreapps/version", [](const auto&, auto& response) {
             // The provider is called again as long as it returns true, so the body has no end
             // until the client hangs up. Digits alone keep the text looking like a version at
             // every length.
             response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                 const std::string block(4096, '7');
                 return sink.is_writable() && sink.write(block.data(), block.size());
             });
         });
     }},
    {"endless after the version",
     [](httplib::Server& server, const std::string&, const std::string&) {
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         server.Post(R"(/moreapps/(apps|icon))", [](const auto&, auto& response) {
             response.set_chunked_content_provider("application/json", [](std::size_t offset, httplib::DataSink& sink) {
                 // After the opening of a list come only spaces, which JSON allows there. The text
                 // is therefore never wrong, only never finished, and a parser cannot be what
                 // stops the download.
                 const std::string block = offset == 0 ? "{\"AppList\": [" : std::string(4096, ' ');
                 return sink.is_writable() && sink.write(block.data(), block.size());
             });
         });
     }},
    {"truncated",
     [](httplib::Server& server, const std::string& base, const std::string&) {
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         server.Post(R"(/moreapps/(apps|icon))", [base](const auto&, auto& response) {
             const std::string whole = AppsRecord(base, {});
             // The full length is announced, half of it is sent, and false then breaks off the
             // transfer. The client can tell by the length that the body is incomplete.
             response.set_content_provider(whole.size(), "application/json",
                                           [whole](std::size_t, std::size_t, httplib::DataSink& sink) {
                                               sink.write(whole.data(), whole.size() / 2);
                                               return false;
                                           });
         });
     }},
    {"wrong types",
     [](httplib::Server& server, const std::string& base, const std::string&) {
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         server.Post("/moreapps/apps", [base](const auto&, auto& response) {
             // The JSON is sound, but a number and a string stand where other types belong.
             Answer(response, AppsRecord(base, {{"MainBannerAppName", 5}, {"AppList", "none"}}));
         });
         server.Post("/moreapps/icon", [](const auto&, auto& response) { Answer(response, R"({"IconBinary": [1]})"); });
     }},
    {"not an object",
     [](httplib::Server& server, const std::string&, const std::string&) {
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         // A list parses without error, so the reader must check that the top level is an object
         // before it looks up members.
         server.Post(R"(/moreapps/(apps|icon))", [](const auto&, auto& response) { Answer(response, "[1, 2]"); });
     }},
    {"bad Base64",
     [](httplib::Server& server, const std::string& base, const std::string&) {
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         server.Post("/moreapps/apps", [base](const auto&, auto& response) {
             // The character @ is not in the Base64 alphabet, so decoding itself fails. The icon's
             // answer below decodes and fails one step later.
             Answer(response, AppsRecord(base, {{"MainBannerImageBinary", "@@not base64@@"}}));
         });
         server.Post("/moreapps/icon", [](const auto&, auto& response) {
             Answer(response, R"({"IconBinary": "aGVsbG8="})");  // Base64, but of no picture
         });
     }},
    {"pictures that are no pictures",
     [](httplib::Server& server, const std::string& base, const std::string&) {
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         server.Post("/moreapps/apps", [base](const auto&, auto& response) { Answer(response, AppsRecord(base, {})); });
         // The status and the content type say that this is a picture; only the bytes show
         // otherwise. The icon has no route in this row, so its request gets a 404.
         server.Get(R"(/moreapps/pictures/.*)",
                    [](const auto&, auto& response) { response.set_content("<html>no</html>", "image/png"); });
     }},
    {"a file: address for a picture",
     [](httplib::Server& server, const std::string& base, const std::string& local) {
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         server.Post("/moreapps/apps", [base, local](const auto&, auto& response) {
             // The file address stands in the record itself, where a web address belongs.
             Answer(response, AppsRecord(base, {{"MainBannerImageUrl", local}}));
         });
     }},
    {"a redirect to a file",
     [](httplib::Server& server, const std::string& base, const std::string& local) {
         server.Get("/moreapps/version", [](const auto&, auto& response) { response.set_content("2", "text/plain"); });
         server.Post("/moreapps/apps", [base](const auto&, auto& response) { Answer(response, AppsRecord(base, {})); });
         // Here the file address comes from a redirect, so checking the links in the record would
         // not be enough.
         server.Get(R"(/moreapps/pictures/.*)", [local](const auto&, auto& response) { response.set_redirect(local); });
     }},
    {"../ names and file: links",
     [](httplib::Server& server, const std::string& base, const std::string&) {
         server.Get("/moreapps/version",
                    [](const auto&, auto& response) { response.set_content("../../outside", "text/plain"); });
         server.Post("/moreapps/apps", [base](const auto&, auto& response) {
             // A merge patch would replace the whole list of apps, so the members of a single app
             // are set on the parsed record.
             nlohmann::json record = nlohmann::json::parse(AppsRecord(base, {}));
             record["MainBannerClickUrl"] = "file:///etc/passwd";
             record["RateUrl"] = "javascript:alert(1)";
             record["AppList"][0]["Name"] = "../../../Ann";
             record["AppList"][0]["ClickUrl"] = "file:///etc/passwd";
             record["AppList"][0]["VideoUrl"] = "../x?y#z";
             record["AppList"][0]["IconUrl"] = base + "/moreapps/pictures/Ann.png";
             Answer(response, record.dump());
         });
         server.Post("/moreapps/icon", [](const auto&, auto& response) {
             // This row serves sound pictures, so its version can be completed. It is the one row
             // marked as allowed to replace the kept version.
             Answer(response, R"({"IconBinary": ")" + serve::EncodeBase64(MoreAppsStage::Png()) + R"("})");
         });
         server.Get(R"(/moreapps/pictures/.*)",
                    [](const auto&, auto& response) { response.set_content(MoreAppsStage::Png(), "image/png"); });
     },
     true},
};

// Test names may hold only letters, digits and underscores: "wrong types" becomes "wrong_types".
// Two rows whose names differ only in punctuation would get the same name, which GoogleTest
// refuses.
INSTANTIATE_TEST_SUITE_P(Servers, HostileServerTest, testing::ValuesIn(kServers),
                         [](const testing::TestParamInfo<Hostile>& info) {
                             std::string name;
                             for (const char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace topsy
