/*
 * Checks which text or sprite is shown for a language, and how the tables behind them are read. A
 * lookup tries the current language, falls back to English when the text is missing or empty, and
 * marks a key that is in no table. The localized components on the canvas follow each change of
 * language, so the tests read the result from the components themselves. The CSV reader is also
 * tested alone, without a shell.
 */
#include "services/language/language_manager.h"

#include "engine/render/bitmap.h"
#include "services/language/csv_reader.h"
#include "shell_stage.h"

namespace topsy {
namespace {

// The rows cover one case each: "Hello" has an empty French text, "Only" has nothing but English,
// and the last has an empty key.
constexpr std::string_view kTable = R"({"Languages": [
    {"Key": "Hello", "English": "Hello", "Portuguese": "Olá", "French": ""},
    {"Key": "Only", "English": "Only English"},
    {"Key": "", "English": "skipped"}
]})";

class LanguageTest : public ShellStage {
protected:
    void StartIn(std::string_view language) {
        // The language and the table must be in place before the shell starts, as the texts are
        // translated during the start.
        options_.language = language;
        Write("Language/Main.json", kTable);
        StartShell(R"(
- {name: Languages, components: [LanguageManager]}
- name: Canvas
  components: [Canvas]
  children:
    - {name: Hello, components: [{Text: {text: Hello}}, LocalizedText]}
    - {name: Only, components: [{Text: {text: Only}}, LocalizedText]}
    - {name: Missing, components: [{Text: {text: Nowhere}}, LocalizedText]}
)");
    }
    static const std::string& Shown(std::string_view name) { return The<Text>(fmt::format("Canvas/{}", name)).text; }
};

TEST_F(LanguageTest, TextsComeInTheDevicesLanguageElseInEnglish) {
    StartIn("Portuguese");
    EXPECT_EQ(Shown("Hello"), "Olá");
    EXPECT_EQ(Shown("Only"), "Only English");
    // An unknown key stays readable behind its question marks, so a gap in the table shows up on
    // screen.
    EXPECT_EQ(Shown("Missing"), "???Nowhere");
    SystemLanguage used;
    LanguageManager::Instance->GetTextValue("Only", used);
    // The second argument reports the language that supplied the text, which is not the current
    // one after a fallback.
    EXPECT_EQ(used, "English");
}

TEST_F(LanguageTest, ALanguageOutsideTheListReadsEnglish) {
    StartIn("Japanese");
    EXPECT_EQ(LanguageManager::Instance->GetLanguage(), "Japanese");
    EXPECT_EQ(Shown("Hello"), "Hello");
}

TEST_F(LanguageTest, AnEmptyTextFallsBackAndAChangeKeepsTheKey) {
    StartIn("English");
    LanguageManager::Instance->ChangeLanguage("French", false);
    EXPECT_EQ(Shown("Hello"), "Hello");
    LanguageManager::Instance->ChangeLanguage("Portuguese", true);
    EXPECT_EQ(Shown("Hello"), "Olá");
    // A text whose language did not change is not written again.
    The<Text>("Canvas/Only").text = "touched";
    LanguageManager::Instance->ChangeLanguage("French", false);
    // "Only" reads English under Portuguese and French alike, so the change leaves the marker
    // standing.
    EXPECT_EQ(Shown("Only"), "touched");
    EXPECT_EQ(Shown("Hello"), "Hello");
}

TEST_F(LanguageTest, CsvTablesLoadAndFilesOfNeitherFormAreReported) {
    // The quoted cell holds a comma, doubled quotes and a line break, none of which may end it;
    // the last row has no line end.
    Write("Language/Extra.csv", "Key,Portuguese\nBye,\"Tchau, \"\"amigo\"\"\naté\"\r\nLast,Fim");
    Write("Language/Notes.txt", "just words");
    options_.language = "Portuguese";
    StartShell("- {name: Languages, components: [LanguageManager]}", true);
    EXPECT_EQ(LanguageManager::Instance->GetTextValue("Bye"), "Tchau, \"amigo\"\naté");
    EXPECT_EQ(LanguageManager::Instance->GetTextValue("Last"), "Fim");
    EXPECT_THAT(TakeFaults(), testing::Contains(testing::HasSubstr("Could not load a language file: Language/Notes.")));
}

TEST_F(LanguageTest, ASpriteFollowsTheLanguageElseTakesTheFirst) {
    for (const char* name : {"flag_en", "flag_fr"}) Write(fmt::format("{}.png", name), Bitmap({4, 4}).EncodePng());
    options_.language = "French";
    StartShell(R"(
- {name: Languages, components: [LanguageManager]}
- name: Canvas
  components: [Canvas]
  children:
    - name: Flag
      components:
        - Image
        - LocalizedSprite: {m_Sprites: [{m_Language: English, m_Sprite: flag_en}, {m_Language: French, m_Sprite: flag_fr}]}
)");
    Step();
    const auto shown = [] { return The<Image>("Canvas/Flag").sprite->name; };
    EXPECT_EQ(shown(), "flag_fr");
    LanguageManager::Instance->ChangeLanguage("Turkish", false);
    // Turkish has no entry, so the first in the list is used, which makes the order of m_Sprites
    // matter.
    EXPECT_EQ(shown(), "flag_en");
}

TEST(CsvReaderTest, CellsAndRowsFollowTheQuotes) {
    using Rows = std::vector<std::vector<std::string>>;
    // An empty line gives a row with one empty cell, and a comma at the end gives an empty last
    // cell.
    EXPECT_EQ(CSVReader::ParseFromString("a,b\n\nc,"), (Rows{{"a", "b"}, {""}, {"c", ""}}));
    // A line end after the last row adds no further row.
    EXPECT_EQ(CSVReader::ParseFromString("x,\"1,2\"\n"), (Rows{{"x", "1,2"}}));
    EXPECT_EQ(CSVReader::ParseFromString("ab\"c\"d"), (Rows{{"abcd"}}));
    EXPECT_EQ(CSVReader::ParseFromString("k,\"end\""), (Rows{{"k", "end"}}));
}

}  // namespace
}  // namespace topsy
