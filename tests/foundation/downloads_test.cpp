/*
 * Drives a complete download against a local HTTP server: a JSON document is requested, parsed and
 * cached, its pictures are fetched, and the outcome is stored in preferences and in a folder. A
 * small record type and a component supply the parts the generic downloader needs, and the
 * fixture's handlers answer requests and count them. Tests set the answer, begin a download, step
 * frames until it ends, and check counts, files and logged faults. The last tests cover the naming
 * and decoding helpers, which need no engine.
 */
#include <nlohmann/json.hpp>

#include <atomic>

#include "engine/host/application.h"
#include "engine/scene/world.h"
#include "engine/storage/files.h"
#include "foundation/downloads/file_names.h"
#include "foundation/downloads/server_negotiator.h"
#include "foundation/extensions.h"
#include "support/loopback_server.h"
#include "support/stage.h"

namespace topsy {

/// A document that names its pictures.
struct Greeting {
    static constexpr std::string_view kRecordName = "Greeting";
    // Input that is not JSON, or has a missing or non-string text, makes this throw, which is how
    // a bad answer or a damaged cache entry is noticed. Pictures may be absent and then count as
    // none.
    static Greeting Parse(std::string_view text) {
        const nlohmann::json json = nlohmann::json::parse(text);
        Greeting greeting;
        greeting.text = json.at("text").get<std::string>();
        greeting.pictures = json.value("pictures", std::vector<std::string>());
        return greeting;
    }
    std::string text;
    std::vector<std::string> pictures;
};

using GreetingAdverts = UniversalServerAdverts<Greeting>;

/// Fetches a greeting and its pictures, which it keeps in "Greetings/" of the data folder.
class GreetingDownload final : public GreetingAdverts {
public:
    GreetingDownload() : GreetingAdverts("Greeting") {}
    COMPONENT(GreetingDownload, GreetingAdverts)

    void Begin(const std::string& url, const std::string& version) {
        m_JsonRequest = std::make_shared<JsonRequest<Greeting>>(url, R"({"AppName":"Topsy"})", version);
        // The limits are set before Request, which can start the work at once: with a cached
        // answer the state is already Completed when Begin returns.
        m_JsonRequest->Limits = m_Limits;
        Request(m_JsonRequest);
    }
    std::string base;
    int finished = 0;

protected:
    void RequestPngs(const Greeting& greeting) override {
        m_PngRequests.emplace();
        // Only two addresses are ever asked for, whatever the name, so a name such as "../up"
        // tests where a picture is saved without changing the URL.
        for (const std::string& name : greeting.pictures)
            AddPngRequest(base + "/pictures/" + (name == "broken" ? "broken" : "ok"), name);
    }
    void DownloadedSuccessfull() override { ++finished; }
    std::filesystem::path GetPersistentPath() override { return PersistentDataPath() / "Greetings"; }
};

namespace {

using testing::HasSubstr;

std::string TinyPng() {
    return Bitmap({2, 2}, {200, 100, 50, 255}).EncodePng();
}

// The handlers run on the server's threads, so the counters are atomic. The strings are not: a
// test sets answer_ before Begin and reads sent_ only after the download has ended.
class DownloadsTest : public Stage {
protected:
    DownloadsTest() {
        Register<GreetingDownload>();
        options_.dataFolder = data_.Path();
        server_.server.Post("/greeting", [this](const httplib::Request& request, httplib::Response& response) {
            ++posts_;
            sent_ = request.get_param_value("text");
            response.set_content(answer_, "application/json");
        });
        server_.server.Get(R"(/pictures/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++gets_;
            // The broken picture is sent with a normal status and an image type, so only its
            // contents give it away.
            response.set_content(request.matches[1] == "broken" ? std::string("<html>") : TinyPng(), "image/png");
        });
        server_.Listen();
    }

    GreetingDownload& Download() {
        Start("[{name: Download, components: [GreetingDownload]}]");
        auto& download = The<GreetingDownload>("Download");
        download.base = server_.At("");
        return download;
    }
    /// Steps until the download is over, as quick frames would.
    void Finish(GreetingDownload& download) {
        // Frames advance a simulated clock but the server answers in real time, hence the short
        // sleep. The frame limit keeps a stuck download from hanging the run. A failed ASSERT here
        // ends only this helper, and the test goes on.
        for (int frame = 0; frame < 2000 && download.IsDownloading(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ASSERT_FALSE(download.IsDownloading());
    }
    std::filesystem::path Folder() const { return data_.Path() / "Greetings"; }

    TemporaryFolder data_;
    LoopbackServer server_;
    std::string answer_;
    std::string sent_;
    std::atomic<int> posts_ = 0;
    std::atomic<int> gets_ = 0;
};

TEST_F(DownloadsTest, ADownloadKeepsTheTextAsItCameAndEveryPictureUnderItsName) {
    answer_ = R"({"text": "Grüße, 小さい", "pictures": ["Main", "Café", "../up"]})";
    GreetingDownload& download = Download();
    download.Begin(server_.At("/greeting"), "7");
    Finish(download);

    EXPECT_EQ(sent_, R"({"AppName":"Topsy"})");
    EXPECT_EQ(download.finished, 1);
    EXPECT_EQ(Preferences::GetString("Greeting"), answer_);
    EXPECT_EQ(Preferences::GetString("Json_Greeting_7"), answer_);
    EXPECT_EQ(ReadFile(Folder() / "Main.png"), TinyPng());
    EXPECT_EQ(ReadFile(Folder() / "Café.png"), TinyPng());
    // The leading dot and the slash are escaped, so the name stays a single entry inside the
    // folder. Loading takes the raw name and finds the same file.
    EXPECT_EQ(ReadFile(Folder() / "%2E.%2Fup.png"), TinyPng());
    EXPECT_FALSE(std::filesystem::exists(data_.Path() / "up.png"));
    EXPECT_TRUE(GreetingDownload::LoadPersistentImage(Folder(), "../up.png"));
}

TEST_F(DownloadsTest, ACachedAnswerIsUsedWithoutAskingAndADamagedOneIsFetchedAfresh) {
    answer_ = R"({"text": "new", "pictures": []})";
    Start();
    Preferences::SetString("Json_Greeting_7", R"({"text": "kept", "pictures": ["Main"]})");
    Preferences::SetString("Json_Greeting_8", R"({"text": 5})");
    Preferences::Save();
    GreetingDownload& download = Download();
    download.Begin(server_.At("/greeting"), "7");
    // No frame has been stepped yet, so the cached answer was taken up during Begin. Its picture
    // is still fetched from the server.
    EXPECT_EQ(download.m_JsonRequest->State, ServerRequestState::Completed);
    Finish(download);
    EXPECT_EQ(posts_, 0);
    EXPECT_EQ(gets_, 1);
    EXPECT_THAT(Preferences::GetString("Greeting"), HasSubstr("kept"));

    download.Begin(server_.At("/greeting"), "8");
    Finish(download);
    EXPECT_EQ(posts_, 1);
    EXPECT_EQ(Preferences::GetString("Json_Greeting_8"), answer_);
    EXPECT_EQ(download.finished, 2);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(DownloadsTest, AFailingRequestIsTriedFiveTimesThreeSecondsApartThenTheDownloadEnds) {
    answer_ = "not json";
    GreetingDownload& download = Download();
    std::vector<float> attempts;
    const auto started = Time::Now();
    download.Begin(server_.At("/greeting"), "1");
    // 1500 frames of 0.02 s allow 30 s of simulated time, enough for the four waits of 3 to 5 s.
    for (int frame = 0; frame < 1500 && download.IsDownloading(); ++frame) {
        if (posts_ > static_cast<int>(attempts.size())) attempts.push_back(Time::Now() - started);
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    EXPECT_FALSE(download.IsDownloading());
    ASSERT_EQ(posts_, 5);
    // Each wait starts when an attempt has failed, some frames after it was made: how many depends on how soon the
    // server answers in real time, which a busy machine stretches.
    for (std::size_t i = 1; i < attempts.size(); ++i) {
        EXPECT_GE(attempts[i] - attempts[i - 1], 3);
        EXPECT_LT(attempts[i] - attempts[i - 1], 5);
    }
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Cant download json request so abort update")));
    EXPECT_FALSE(Preferences::HasKey("Greeting"));
    EXPECT_FALSE(Preferences::HasKey("Json_Greeting_1"));
}

TEST_F(DownloadsTest, APictureThatIsNoImageAbortsTheDownloadAndKeepsNothing) {
    answer_ = R"({"text": "x", "pictures": ["Main", "broken"]})";
    GreetingDownload& download = Download();
    download.Begin(server_.At("/greeting"), "2");
    Finish(download);
    EXPECT_EQ(download.finished, 0);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Textures download has errors")));
    EXPECT_FALSE(Preferences::HasKey("Greeting"));
    // Main arrived intact and is still not on disk: one bad picture keeps the good ones from being
    // stored.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Main.png"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "broken.png"));
}

TEST_F(DownloadsTest, Base64PicturesMustBeImages) {
    Start();
    GreetingDownload& download = Download();
    const std::string png = TinyPng();
    EXPECT_THROW(download.SaveFileFrom64(Folder(), "not base64!", "A.png"), std::runtime_error);
    EXPECT_THROW(download.SaveFileFrom64(Folder(), "aGVsbG8=", "B.png"), std::runtime_error);  // "hello"
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_FALSE(GreetingDownload::LoadPersistentImage(Folder(), "A.png"));

    ASSERT_FALSE(WriteFileAtomically(Folder() / "C.png", "garbage"));
    // A file that is no image is logged as a fault, unlike the missing A.png above, which fails
    // quietly.
    EXPECT_FALSE(GreetingDownload::LoadPersistentImage(Folder() / "C.png"));
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Cant load image")));
}

TEST(FileNamesTest, TextsFromOutsideBecomeOneNameEachAndOrdinaryOnesStayAsTheyAre) {
    // A dot is escaped only at the start, which is enough to break up ".." and hidden names. The
    // entry with a null byte needs an explicit length, as the text would otherwise end there.
    const std::pair<std::string_view, std::string_view> table[] = {
        {"Main.png", "Main.png"}, {"Topsy Tower 2.png", "Topsy Tower 2.png"},
        {"Café", "Café"},         {"1.0.3", "1.0.3"},
        {"..", "%2E."},           {".", "%2E"},
        {".hidden", "%2Ehidden"}, {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd"},
        {"a\\b:c", "a%5Cb%3Ac"},  {"100%", "100%25"},
        {"3\n", "3%0A"},          {std::string_view("a\0b", 3), "a%00b"},
    };
    for (const auto& [text, name] : table) EXPECT_EQ(PathComponent(text), name) << text;
    // The percent sign is itself escaped, giving a%252Fb and a%2Fb, so these two texts cannot end
    // up as one name.
    EXPECT_NE(PathComponent("a%2Fb"), PathComponent("a/b"));
    EXPECT_THROW(PathComponent(""), std::invalid_argument);
    EXPECT_THROW(PathComponent(std::string(300, 'x')), std::invalid_argument);
    EXPECT_EQ(FileIn("/data/v", "../x.png"), std::filesystem::path("/data/v/%2E.%2Fx.png"));
}

TEST(FileNamesTest, Base64IsDecodedOnlyWhenItIsWellFormed) {
    EXPECT_EQ(DecodeBase64("aGVsbG8="), "hello");
    EXPECT_EQ(DecodeBase64("aGVsbG8"), "hello");
    EXPECT_EQ(DecodeBase64("aGVs\r\nbG8="), "hello");
    EXPECT_EQ(DecodeBase64(""), "");
    // In turn: a character outside the alphabet, a single character that holds 6 bits and so no
    // whole byte, padding in the middle, and too much padding.
    for (std::string_view bad : {"aGVsbG8*", "a", "aGV=sbG8", "aGVsbG8==="}) EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

}  // namespace
}  // namespace topsy
