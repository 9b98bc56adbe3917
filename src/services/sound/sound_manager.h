#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/instantiate.h"
#include "services/sound/audio_element.h"
#include "services/sound/category_manager.h"

namespace topsy::sound {

/// The name of a sound of the sound service.
class SoundType final : public CategoryManagerType {
public:
    SoundType() = default;
    explicit SoundType(std::string name) : m_SoundEnum(std::move(name)) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    explicit SoundType(Enum value) : m_SoundEnum(FormatEnumName(value)) {}

    void SetValue(std::string name) override { m_SoundEnum = std::move(name); }
    std::string GetValue() const override { return m_SoundEnum; }

    std::string m_SoundEnum;
    RECORD(m_SoundEnum)
};

/// A sound of the catalogue: its clip, or the file under "Audio/" that stands in for it.
class CustomSound final : public CategoryManagerEntity<Asset<AudioClip>> {
public:
    std::string GetName() const override { return m_SoundEnum; }
    std::string GetFileName() const override { return m_FileName; }
    Asset<AudioClip> GetObject() const override { return m_AudioClip; }

    std::string m_SoundEnum;
    Asset<AudioClip> m_AudioClip;
    std::string m_FileName;
    std::string m_FileId;
    RECORD(m_SoundEnum, m_AudioClip, m_FileName, m_FileId)
};

/// The one category of the service's catalogue.
enum class NullSounds { Null };

class SoundManager;
using SoundCatalogue = CategoryManagerBase<SoundManager, CustomSound>;

/// The sound service: plays named sounds under an object of the caller's, each through a copy of its audio-controller
/// template. A name is looked up in its catalogue and otherwise stands for the template "Audio/" + name, whose root's
/// audio source has the clip.
class SoundManager : public SoundCatalogue {
public:
    std::vector<CustomSound> m_NullSounds;
    Asset<Template> m_AudioResourceTemplate;
    /// Its root has an audio source and an AudioController.
    Asset<Template> m_AudioControllerTemplate;
    COMPONENT(SoundManager, SoundCatalogue, m_NullSounds, m_AudioResourceTemplate, m_AudioControllerTemplate)

    /// Starts the sound under `destination`, where its controller's object is named "Audio_" + name. A name without a
    /// clip plays nothing, which the element shows by being finished after a frame.
    virtual std::shared_ptr<AudioElement> CreateAudioElement(
        const std::string& name, Ref<SceneObject> destination,
        std::span<const std::shared_ptr<Audio_Parameter>> parameters = {});
    /// Null when the name leads to no clip. Loaded afresh every time.
    Asset<AudioClip> GetAudioClip(const std::string& name) const { return GetObject(name); }
    Asset<AudioClip> LoadObject(const std::string& fileName) const override;
    const Asset<Template>& GetAudioResourceTemplate() const { return m_AudioResourceTemplate; }

private:
    void Validate() const override;
    std::vector<const std::vector<CustomSound>*> Categories() const override { return {&m_NullSounds}; }
};

}  // namespace topsy::sound
