#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/graphic.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_mesh.h"
#include "foundation/singleton.h"

namespace topsy {

/// A language by its English name, as the device reports it: "English", "Portuguese", "Japanese".
using SystemLanguage = std::string;

/// The app's texts in the supported languages. A key is answered in the current language, else in English, else as
/// "???" and the key. Every table under "Language/" is loaded, JSON or CSV.
class LanguageManager final : public InstanceBehaviour<LanguageManager> {
public:
    COMPONENT(LanguageManager, InstanceBehaviour<LanguageManager>)

    static constexpr std::string_view kUnknown = "Unknown";
    static constexpr std::array<std::string_view, 14> supportedLanguages{
        "English", "Arabic",     "French", "German",    "Italian", "Portuguese", "Russian",
        "Spanish", "Lithuanian", "Danish", "Norwegian", "Swedish", "Turkish",    "Indonesian"};

    /// `used` receives the language whose text was found; English when none was.
    std::string GetTextValue(std::string_view key, SystemLanguage& used) const;
    std::string GetTextValue(std::string_view key) const;
    /// Reloads the tables first when `load`, then shows every localized text and sprite in the new language.
    void ChangeLanguage(const SystemLanguage& language, bool load);
    /// Steps through the supported languages, for testers.
    void ChangeLanguage();
    const SystemLanguage& GetLanguage() const { return m_Language; }

    void LoadLanguage();
    /// A JSON table: {"Languages": [{"Key": .., "English": .., ...}]}. With `encoded` it is URL-escaped first.
    bool Load_JsonFile(std::string_view json, bool encoded);
    /// A CSV table: the language's name in the second cell of the first row, then a key and a text a row.
    bool Load_CsvFile(std::string_view text);
    /// An empty text is not stored; an existing one is replaced.
    void Load_JsonFileEntity(std::string_view language, std::string_view key, std::string_view text);

    int m_LanguageTest = 0;
    SystemLanguage m_Language{"English"};
    SystemLanguage m_DefaultLanguage{"English"};
    /// By the hash of the language's name, "_" and the key.
    std::map<std::uint32_t, std::string> m_Keys;

private:
    void OnWake() override;
    std::uint32_t Hash(std::string_view language, std::string_view key) const;
};

/// Shows the translation of the text that its GUI text or text mesh holds in the scene.
class LocalizedText final : public Component {
public:
    COMPONENT(LocalizedText, Component)

    /// Takes the key anew from the text shown.
    void ReTranslate();
    void Translate();

    std::string m_TextKey;
    SystemLanguage m_CurLanguage{LanguageManager::kUnknown};
    Ref<Text> m_Text;
    Ref<TextMesh> m_TextMesh;

private:
    void OnWake() override;
    void OnEnabled() override { Translate(); }
    void Translate_Internal(const std::string& text);
};

struct SpriteAndLanguage {
    SystemLanguage m_Language;
    Asset<Sprite> m_Sprite;
    RECORD(m_Language, m_Sprite)
};

/// Shows the sprite of the current language, else the first one.
class LocalizedSprite final : public Component {
public:
    std::vector<SpriteAndLanguage> m_Sprites;
    COMPONENT(LocalizedSprite, Component, m_Sprites)

    void ReTranslate();
    void Translate();
    void AddLanguage(const SystemLanguage& language, Asset<Sprite> sprite);
    Asset<Sprite> GetSprite(const SystemLanguage& language) const;

    SystemLanguage m_CurLanguage{LanguageManager::kUnknown};
    Ref<Image> m_Image;
    Ref<SpriteRenderer> m_SpriteRenderer;

private:
    void OnSetup() override;
    void OnEnabled() override { Translate(); }
    void Translate_Internal(const Asset<Sprite>& sprite);
};

}  // namespace topsy
