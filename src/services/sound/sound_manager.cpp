/*
 * Turns sound names into clips and into objects that play them. The base class's GetObject comes
 * to LoadObject when its index gives no clip, and LoadObject reads one out of a template's audio
 * source. CreateAudioElement copies the controller template under the caller's object and ties the
 * controller and the returned element to each other.
 */
#include "services/sound/sound_manager.h"

#include <stdexcept>

#include "engine/scene/builder.h"
#include "services/sound/audio_controller.h"

namespace topsy::sound {
namespace {

/// The clip of the audio source on the template's root, read from the built tree before anything in it wakes.
Asset<AudioClip> ClipOfTemplate(const Template& from) {
    const Ref<SceneObject> root = SceneObject::Create(from.name);
    Assembly assembly(*root);
    Builder(assembly).BuildTemplate(from.name, *root);
    const Ref<AudioSource> source = root->GetComponent<AudioSource>();
    // A root without an audio source gives null, just as a missing template does in LoadObject.
    return source ? source->GetClip() : nullptr;
}

}  // namespace

void SoundManager::Validate() const {
    if (!m_AudioControllerTemplate) throw std::invalid_argument("it needs an audio-controller template");
}

Asset<AudioClip> SoundManager::LoadObject(const std::string& fileName) const {
    // A catalogue entry with neither clip nor file arrives here with an empty name, which would
    // otherwise ask for "Audio/" itself.
    if (fileName.empty()) return nullptr;
    const Asset<Template> found = Resources::Load<Template>("Audio/" + fileName);
    return found ? ClipOfTemplate(*found) : nullptr;
}

std::shared_ptr<AudioElement> SoundManager::CreateAudioElement(
    const std::string& name, Ref<SceneObject> destination,
    std::span<const std::shared_ptr<Audio_Parameter>> parameters) {
    auto element = std::make_shared<AudioElement>();
    element->m_DestinationTransform = destination;
    element->m_AudioName = name;
    for (const auto& parameter : parameters) {
        // Nulls are dropped here because the loop that applies the parameters dereferences each
        // one.
        if (parameter) element->m_Parameters.push_back(parameter);
    }

    const Ref<SceneObject> object = Instantiate(m_AudioControllerTemplate, {.parent = destination});
    if (!object) return element;  // The fault in the template has been logged.
    const Ref<AudioController> controller = object->GetComponent<AudioController>();
    if (!controller) {
        // The copy already hangs under the caller's object, so it is destroyed before the throw.
        Destroy(object);
        throw std::logic_error("the audio-controller template " + m_AudioControllerTemplate->name +
                               " has no AudioController on its root");
    }
    object->name = "Audio_" + name;
    controller->SetupVolumes();
    controller->SetParent(*element);
    controller->SetAudioName(name);
    controller->Construct();
    // Parameters come last, so they act on a controller that already has its volumes, parent and
    // name.
    for (const auto& parameter : element->m_Parameters) parameter->ApplyTo(*controller);

    element->m_Audio = controller;
    element->m_WasCreated = true;
    return element;
}

}  // namespace topsy::sound
