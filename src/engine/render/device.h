#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace topsy {

/// Carries out draw lists with OpenGL ES 3. It needs a current context for as long as it lives.
class Device {
public:
    /// Whether the driver is given pages in blocks as they are, where it can read them, or always spelt out pixel by
    /// pixel, as for drivers that cannot.
    enum class BlockReading { AsTheyAre, SpeltOut };

    explicit Device(BlockReading reading = BlockReading::AsTheyAre);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    /// Each answers the number of draw calls it took.
    int DrawToWindow(const DrawList& list, PixelSize size);
    int DrawToTexture(const DrawList& list, const std::shared_ptr<const Texture>& target, Color background);
    Bitmap Read(const std::shared_ptr<const Texture>& target);
    /// Waits until all that was asked for has been drawn.
    void Finish();
    /// Makes room for a texture before it is drawn, without fetching any of its pages.
    void MakeRoomFor(const std::shared_ptr<const Texture>& texture) { Bind(texture); }

private:
    /// A texture's copy on the device.
    struct Resident {
        std::weak_ptr<const Texture> texture;
        unsigned name = 0;
        int version = 0;
        std::uint64_t pages = 0;  ///< Those that have been fetched.
    };

    int Draw(const DrawList& list, PixelSize size, Color background);
    void AimAt(const std::shared_ptr<const Texture>& target);
    Resident& Bind(const std::shared_ptr<const Texture>& texture);
    void Fetch(const Texture& texture, Resident& resident, std::uint64_t pages);
    void FetchMapped(const Texture& texture, int page);
    void DropEndedTextures();

    unsigned program_ = 0;
    int surfaceSize_ = 0;
    int straight_ = 0;
    bool readsBlocks_ = false;  ///< Whether the driver takes blocks as they are; otherwise they are spelt out here.
    unsigned vertexArray_ = 0;
    unsigned vertices_ = 0;
    unsigned indices_ = 0;
    unsigned framebuffer_ = 0;
    std::vector<Resident> residents_;
};

}  // namespace topsy
