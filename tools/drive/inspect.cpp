/*
 * Passes an object's state through a FieldWriter, which makes of it either JSON to read or a
 * 64-bit hash to compare. WriteState fixes the order of the values for both uses. Inspect adds the
 * screen and touch pixels, which stay out of the hash. HashWorld sends the objects of one visit,
 * inactive ones too, through a single writer, so the order of the visit counts as well.
 */
#include "drive/inspect.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "drive/reach.h"
#include "engine/scene/world.h"

namespace topsy {
namespace {

/// A reference is shown as the id of its object.
std::optional<Id> ObjectId(const Referent* target) {
    if (const auto* component = dynamic_cast<const Component*>(target)) return component->Object().GetId();
    if (const auto* object = dynamic_cast<const SceneObject*>(target)) return object->GetId();
    return std::nullopt;
}

class JsonWriter final : public FieldWriter {
public:
    // Moves the tree out, so it is called once, after the last End.
    Json Take() { return std::move(root_); }

    void Nothing() override { Put(nullptr); }
    void Bool(bool value) override { Put(value); }
    void Integer(std::int64_t value) override { Put(value); }
    // Through its shortest text, so that 0.1f does not come out as 0.10000000149.
    void Real(float value) override { Put(std::strtod(fmt::format("{}", value).c_str(), nullptr)); }
    void Text(std::string_view value) override { Put(value); }
    void Reference(const Referent* target) override { ObjectId(target) ? Integer(*ObjectId(target)) : Nothing(); }
    void BeginList() override { open_.push_back(&Put(Json::array())); }
    void BeginRecord() override { open_.push_back(&Put(Json::object())); }
    void Key(std::string_view name) override { key_ = name; }
    void End() override { open_.pop_back(); }

private:
    // Stores the value where the next one belongs: at the root if nothing is open, as a new
    // element of an open list, or in an open record under the last Key. BeginList and BeginRecord
    // keep the returned reference as the container to fill.
    Json& Put(Json value) {
        Json& place = open_.empty()              ? root_
                      : open_.back()->is_array() ? open_.back()->emplace_back()
                                                 : (*open_.back())[key_];
        return place = std::move(value);
    }

    Json root_;
    // Containers begun and not yet ended, innermost last. The pointers stay good because a parent
    // gains no element while a child of it is open.
    std::vector<Json*> open_;
    std::string key_;
};

/// FNV-1a over the values, with a mark for each piece of structure.
class HashWriter final : public FieldWriter {
public:
    std::uint64_t Hash() const { return hash_; }

    void Nothing() override { Mix('~'); }
    void Bool(bool value) override { Mix(value); }
    void Integer(std::int64_t value) override { Mix(value); }
    void Real(float value) override { Mix(value); }
    void Text(std::string_view value) override {
        for (const char letter : value) Mix(letter);
        Mix('"');
    }
    // The id goes in rather than the address, which can differ from run to run. No object counts
    // as 0.
    void Reference(const Referent* target) override { Mix(ObjectId(target).value_or(0)); }
    void BeginList() override { Mix('['); }
    void BeginRecord() override { Mix('{'); }
    // Names leave no trace in the hash; only values, their order and the structure marks do.
    void Key(std::string_view) override {}
    void End() override { Mix('}'); }

private:
    // Mixes the bytes as they lie in memory, so the width of T matters: an int64 of 1 mixes eight
    // bytes, a char only one. A float goes in bit for bit, so 0.0 and -0.0 give different hashes.
    template <class T>
    void Mix(T value) {
        for (const std::byte byte : std::as_bytes(std::span(&value, 1))) {
            hash_ = (hash_ ^ std::to_integer<std::uint64_t>(byte)) * 0x100000001b3;
        }
    }

    std::uint64_t hash_ = 0xcbf29ce484222325;
};

template <class T>
void WriteMember(std::string_view key, const T& value, FieldWriter& writer) {
    writer.Key(key);
    Codec<T>::Write(value, writer);
}

void WriteComponents(SceneObject& object, FieldWriter& writer) {
    writer.BeginList();
    for (Component& component : object.Components()) {
        writer.BeginRecord();
        WriteMember("class", std::string(component.Type().name), writer);
        WriteMember("enabled", component.IsEnabled(), writer);
        writer.Key("fields");
        component.Fields().Write(writer);
        writer.End();
    }
    writer.End();
}

void WriteState(SceneObject& object, FieldWriter& writer) {
    WriteMember("id", Ref(object), writer);
    WriteMember("path", object.Path(), writer);
    WriteMember("active", object.IsActive(), writer);
    WriteMember("layer", object.Layer(), writer);
    WriteMember("tag", object.tag, writer);
    WriteMember("world", object.Position(), writer);
    WriteMember("angles", object.Angles(), writer);
    WriteMember("scale", object.Scale(), writer);
    writer.Key("components");
    WriteComponents(object, writer);
}

}  // namespace

Json Inspect(SceneObject& object) {
    JsonWriter writer;
    writer.BeginRecord();
    WriteState(object, writer);
    WriteMember("screen", ScreenPosition(object), writer);
    WriteMember("touch", TouchPoint(object), writer);
    writer.End();
    return writer.Take();
}

std::uint64_t HashWorld() {
    HashWriter writer;
    World::Visit(Include::InactiveToo, [&](SceneObject& object) { WriteState(object, writer); });
    return writer.Hash();
}

}  // namespace topsy
