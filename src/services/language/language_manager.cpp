/*
 * Loads translation tables into one map and puts the matching text or sprite on scene components.
 * The map holds all loaded languages side by side, so a switch only changes m_Language and has the
 * running components translate themselves. Each component remembers the language it last showed
 * and skips the work when that has not changed. Components that are not running catch up when they
 * are enabled.
 */
#include "services/language/language_manager.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/host/application.h"
#include "engine/scene/world.h"
#include "engine/storage/resources.h"
#include "foundation/log.h"
#include "services/devconsole/dev_console.h"
#include "services/language/csv_reader.h"

namespace topsy {
namespace {

/// Undoes %XX escapes and turns '+' into a blank.
std::string UrlUnescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits are checked before std::stoi, which would throw on other input. A '%'
        // without two hex digits after it is kept: "%41+5%" gives "A 5%".
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            plain += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            plain += text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

}  // namespace

void LanguageManager::OnWake() {
    InstanceBehaviour::OnWake();
    m_Language = Application::Language();
    LoadLanguage();
    for (const std::string_view language : supportedLanguages) {
        DevConsole::Instance().CreateButton(std::string(language), "Change Language",
                                            [language = SystemLanguage(language)] {
                                                // The instance is looked up at the click, since the
                                                // button may outlive this manager.
                                                if (LanguageManager::Instance)
                                                    LanguageManager::Instance->ChangeLanguage(language, true);
                                            });
    }
}

// Storing and looking up must build the same sequence, so both go through here: "English" and
// "Play" hash as "English_Play".
std::uint32_t LanguageManager::Hash(std::string_view language, std::string_view key) const {
    // FNV-1a over the name, "_" and the key.
    std::uint32_t hash = 2166136261u;
    const auto add = [&hash](std::string_view part) {
        for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    };
    add(language);
    add("_");
    add(key);
    return hash;
}

std::string LanguageManager::GetTextValue(std::string_view key, SystemLanguage& used) const {
    if (const auto found = m_Keys.find(Hash(m_Language, key)); found != m_Keys.end()) {
        used = m_Language;
        return found->second;
    }
    // Set before the lookup, so a missing key also reports the default language.
    used = m_DefaultLanguage;
    if (const auto found = m_Keys.find(Hash(m_DefaultLanguage, key)); found != m_Keys.end()) return found->second;
    return "???" + std::string(key);
}

std::string LanguageManager::GetTextValue(std::string_view key) const {
    SystemLanguage used;
    return GetTextValue(key, used);
}

void LanguageManager::ChangeLanguage(const SystemLanguage& language, bool load) {
    if (load) LoadLanguage();
    m_Language = language;
    // Comes after m_Language is set, because Translate reads the new language from this manager.
    for (const Ref<LocalizedText>& text : World::FindAll<LocalizedText>()) {
        if (text && text->IsRunning()) text->Translate();
    }
    for (const Ref<LocalizedSprite>& sprite : World::FindAll<LocalizedSprite>()) {
        if (sprite && sprite->IsRunning()) sprite->Translate();
    }
}

void LanguageManager::ChangeLanguage() {
    const std::string_view language =
        supportedLanguages[static_cast<std::size_t>(m_LanguageTest) % supportedLanguages.size()];
    ChangeLanguage(SystemLanguage(language), true);
    Log::Debug(language);
    ++m_LanguageTest;
}

// Loading adds to m_Keys and replaces entries but removes none. When two files hold the same key
// and language, the one listed later wins.
void LanguageManager::LoadLanguage() {
    for (const std::string& name : Resources::List("Language")) {
        const std::optional<std::string> text = Resources::ReadText(name);
        // The format is not told by the file name: both readers get the text, and an error is
        // logged only if neither accepts it.
        const bool json = text && Load_JsonFile(*text, false);
        const bool csv = text && Load_CsvFile(*text);
        if (!json && !csv) Log::Error("Could not load a language file: " + name + ".");
    }
}

bool LanguageManager::Load_JsonFile(std::string_view json, bool encoded) {
    const std::string text = encoded ? UrlUnescaped(json) : std::string(json);
    // With exceptions turned off, broken JSON gives a discarded value, which fails the object test
    // below.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_object() || !table.contains("Languages") || !table["Languages"].is_array()) return false;
    for (const nlohmann::json& entry : table["Languages"]) {
        if (!entry.is_object()) continue;
        // An absent or non-string member reads as empty. An empty key skips the entry, and an
        // empty text is not stored, so lookups fall back to the default language.
        const auto member = [&entry](std::string_view name) -> std::string {
            const auto found = entry.find(name);
            return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        const std::string key = member("Key");
        if (key.empty()) continue;
        for (const std::string_view language : supportedLanguages) Load_JsonFileEntity(language, key, member(language));
    }
    return true;
}

bool LanguageManager::Load_CsvFile(std::string_view text) {
    const auto rows = CSVReader::ParseFromString(text);
    if (rows.empty() || rows[0].size() < 2) return false;
    const std::string& language = rows[0][1];
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // A row with fewer than two cells, a blank line included, ends the load as failed; the
        // rows before it stay stored.
        if (rows[i].size() < 2) return false;
        Load_JsonFileEntity(language, rows[i][0], rows[i][1]);
    }
    return true;
}

void LanguageManager::Load_JsonFileEntity(std::string_view language, std::string_view key, std::string_view text) {
    if (text.empty()) return;
    m_Keys.insert_or_assign(Hash(language, key), std::string(text));
}

void LocalizedText::OnWake() {
    m_Text = Object().GetComponent<Text>();
    m_TextMesh = Object().GetComponent<TextMesh>();
    ReTranslate();
}

// The shown text must be a key when this is called: after a translation it would take the
// translated words as the key. To change the key, write it into the text first. The mesh's text
// wins if both kinds are present.
void LocalizedText::ReTranslate() {
    if (m_TextMesh) {
        m_TextKey = m_TextMesh->text;
    } else if (m_Text) {
        m_TextKey = m_Text->text;
    }
    m_CurLanguage = LanguageManager::kUnknown;
    Translate();
}

void LocalizedText::Translate() {
    // m_CurLanguage stays as it was, so the next enabling tries again.
    if (!LanguageManager::Instance) return;
    SystemLanguage used;
    const std::string text = LanguageManager::Instance->GetTextValue(m_TextKey, used);
    // Compares the language the text was found in, not the one asked for. Going from English to
    // Danish with no Danish entry finds English again and writes nothing.
    if (used == m_CurLanguage) return;
    Translate_Internal(text);
    m_CurLanguage = used;
}

void LocalizedText::Translate_Internal(const std::string& text) {
    if (m_Text) m_Text->text = text;
    if (m_TextMesh) m_TextMesh->text = text;
}

void LocalizedSprite::OnSetup() {
    m_Image = Object().GetComponent<Image>();
    m_SpriteRenderer = Object().GetComponent<SpriteRenderer>();
    ReTranslate();
}

void LocalizedSprite::ReTranslate() {
    m_CurLanguage = LanguageManager::kUnknown;
    Translate();
}

void LocalizedSprite::Translate() {
    if (!LanguageManager::Instance) return;
    const SystemLanguage& language = LanguageManager::Instance->GetLanguage();
    // Unlike texts, sprites compare the chosen language itself, even if GetSprite falls back to
    // the first entry.
    if (language == m_CurLanguage) return;
    Translate_Internal(GetSprite(language));
    m_CurLanguage = language;
}

// Does not redraw. If the added sprite is for the language already shown, Translate would return
// early, so ReTranslate is needed to show it.
void LocalizedSprite::AddLanguage(const SystemLanguage& language, Asset<Sprite> sprite) {
    m_Sprites.push_back({language, std::move(sprite)});
}

Asset<Sprite> LocalizedSprite::GetSprite(const SystemLanguage& language) const {
    // The first entry wins if a language is listed twice.
    for (const SpriteAndLanguage& entry : m_Sprites) {
        if (entry.m_Language == language) return entry.m_Sprite;
    }
    return m_Sprites.empty() ? nullptr : m_Sprites.front().m_Sprite;
}

void LocalizedSprite::Translate_Internal(const Asset<Sprite>& sprite) {
    if (m_Image) {
        m_Image->sprite = sprite;
        // Sprites may differ in size between languages, so the image takes on the size of the new
        // one.
        m_Image->SetNativeSize();
    }
    if (m_SpriteRenderer) m_SpriteRenderer->sprite = sprite;
}

}  // namespace topsy
