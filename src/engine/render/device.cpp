/*
 * Carries out a DrawList with OpenGL ES calls and keeps a device copy of each texture met on the
 * way. Draw uploads vertices and indices once, then for a batch sets the scissor area, binds its
 * texture, fetches the pages still missing and draws its range of indices. Bind must come before
 * Fetch, because uploads go to whichever texture is bound. Copies hold their texture weakly and
 * are deleted at the next Draw after it has ended. Blending works on premultiplied colour.
 */
#include "engine/render/device.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/blocks.h"

namespace topsy {
namespace {

// Maps pixels to clip space: on a surface 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. The
// source is passed on flat, as a page or level number must not be blended across a triangle.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 surfaceSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 source;
out vec2 vUv;
out vec4 vColor;
flat out vec3 vSource;
void main() {
    gl_Position = vec4(position / surfaceSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vColor = color;
    vSource = source;
})";

// Where `straight` is 1 the colour is scaled by its alpha, so (1, 1, 1, 0.5) becomes (0.5, 0.5,
// 0.5, 0.5); where it is 0 the factor is 1. For a solid vertex max(texel, 1) is white whatever was
// sampled, which leaves the vertex colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform highp sampler2DArray pages;
uniform float straight;  // 1 where the pages' alpha is straight, 0 where it is premultiplied.
in vec2 vUv;
in vec4 vColor;
flat in vec3 vSource;  // The page, the level, and 1 for plain white.
out vec4 result;
void main() {
    vec4 texel = textureLod(pages, vec3(vUv, vSource.x), vSource.y);
    texel.rgb *= 1.0 - straight * (1.0 - texel.a);
    result = vColor * max(texel, vSource.z);
})";

// Named by the extension that brings it, as OpenGL ES 3.0 itself has no such format.
constexpr GLenum kBlocksFormat = 0x83F3;

bool ReadsBlocks() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::string_view(name) == "GL_EXT_texture_compression_s3tc") return true;
    }
    return false;
}

// Compile results are not asked for: a shader that failed to compile makes the link fail, so the
// one check on the link covers both.
GLuint LinkProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [kind, source] : {std::pair<GLenum, const char*>(GL_VERTEX_SHADER, kVertexShader),
                                       std::pair<GLenum, const char*>(GL_FRAGMENT_SHADER, kFragmentShader)}) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // This just marks the shader for deletion; it lives on while it is attached to the
        // program.
        glDeleteShader(shader);
    }
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    std::array<char, 512> reason{};
    glGetProgramInfoLog(program, reason.size(), nullptr, reason.data());
    throw std::runtime_error(std::string("The graphics driver cannot run OpenGL ES 3.0 shaders: ") + reason.data());
}

// Needs the vertex array and the vertex buffer bound, as these calls record into the one and refer
// to the other. Locations count up from 0, so the order of the calls must follow the numbers in
// the vertex shader.
void DeclareVertexLayout() {
    using Vertex = DrawList::Vertex;
    GLuint location = 0;
    const auto declare = [&](GLint count, GLenum type, bool normalized, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, count, type, normalized, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    declare(2, GL_FLOAT, false, offsetof(Vertex, position));
    declare(2, GL_FLOAT, false, offsetof(Vertex, uv));
    declare(4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
    // Reads page, level and solid as three bytes in a row, so they must stay neighbours in this
    // order. They are not normalized: page 3 arrives as 3.0, while a colour byte of 255 arrives as
    // 1.
    declare(3, GL_UNSIGNED_BYTE, false, offsetof(Vertex, page));
}

template <class T>
void Upload(GLenum buffer, const std::vector<T>& items) {
    glBufferData(buffer, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

// Rounds the edges rather than the size, so that areas which touch still touch in whole pixels: 0
// to 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21.
void Scissor(const Rect& area) {
    const auto whole = [](float value) { return static_cast<GLint>(std::lround(value)); };
    glScissor(whole(area.x), whole(area.y), whole(area.Max().x) - whole(area.x), whole(area.Max().y) - whole(area.y));
}

// Writes premultiplied colour, as the blending expects. glClear obeys the scissor test, so a
// batch's background stays within its viewport.
void Clear(Color color) {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

// Members are initialized in the order of their declaration, so program_ must stay declared ahead
// of the uniform locations that are looked up in it.
Device::Device(BlockReading reading)
    : program_(LinkProgram()),
      surfaceSize_(glGetUniformLocation(program_, "surfaceSize")),
      straight_(glGetUniformLocation(program_, "straight")),
      readsBlocks_(reading == BlockReading::AsTheyAre && ReadsBlocks()) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glGenFramebuffers(1, &framebuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array remembers this binding, so it has to be bound first. It does not remember
    // the GL_ARRAY_BUFFER binding, which is why Draw binds that one again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    DeclareVertexLayout();
}

Device::~Device() {
    for (const Resident& resident : residents_) glDeleteTextures(1, &resident.name);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

int Device::DrawToWindow(const DrawList& list, PixelSize size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return Draw(list, size, Color::Black());
}

int Device::DrawToTexture(const DrawList& list, const std::shared_ptr<const Texture>& target, Color background) {
    AimAt(target);
    return Draw(list, target->size, background);
}

Bitmap Device::Read(const std::shared_ptr<const Texture>& target) {
    AimAt(target);
    Bitmap bitmap(target->size);
    glReadPixels(0, 0, bitmap.size.width, bitmap.size.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    // glReadPixels delivers the lowest row first, and the target holds premultiplied colour; both
    // are turned back for the caller.
    bitmap.FlipVertically();
    bitmap.Unpremultiply();
    return bitmap;
}

void Device::Finish() {
    glFinish();
}

int Device::Draw(const DrawList& list, PixelSize size, Color background) {
    DropEndedTextures();
    glUseProgram(program_);
    glUniform2f(surfaceSize_, size.ToVector().x, size.ToVector().y);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    Upload(GL_ARRAY_BUFFER, list.vertices);
    Upload(GL_ELEMENT_ARRAY_BUFFER, list.indices);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, size.width, size.height);
    // The scissor test may still be on from the last batch of an earlier list and would confine
    // the clearing below to that area.
    glDisable(GL_SCISSOR_TEST);
    // AimAt leaves the target bound for sampling. A batch without a texture still runs the
    // sampling shader, and reading a texture while drawing into it is undefined.
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    Clear(background);

    int calls = 0;
    const Rect surface = Rect::Between({0, 0}, size.ToVector());
    for (const DrawList::Batch& batch : list.batches) {
        batch.viewport == surface ? glDisable(GL_SCISSOR_TEST) : glEnable(GL_SCISSOR_TEST);
        Scissor(batch.viewport.Intersection(surface));
        // Comes before the check for indices, so a batch with nothing to draw still replaces its
        // background.
        if (batch.background) Clear(*batch.background);
        if (batch.indexCount == 0) continue;
        if (batch.texture) Fetch(*batch.texture, Bind(batch.texture), batch.pages);
        // Pages in blocks keep straight alpha, whether the driver or FetchMapped decodes them. The
        // other pages count as premultiplied.
        const bool straight =
            batch.texture && batch.texture->mapped && batch.texture->layout == Texture::Layout::Blocks;
        glUniform1f(straight_, straight ? 1 : 0);
        // With an index buffer bound, the last argument is an offset in bytes: firstIndex 6 starts
        // at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
        ++calls;
    }
    return calls;
}

// Aims at page 0, level 0, the part of a target that is drawn into and read back. The target is
// also left bound as the current texture.
void Device::AimAt(const std::shared_ptr<const Texture>& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, Bind(target).name, 0, 0);
}

// Finds or makes the device's copy and leaves it bound. The reference points into residents_, so
// it is good until the next copy is added or dropped. An ended texture locks to null and cannot be
// mistaken for a new one at the same address.
Device::Resident& Device::Bind(const std::shared_ptr<const Texture>& texture) {
    const auto known = std::ranges::find(residents_, texture, [](const Resident& r) { return r.texture.lock(); });
    if (known != residents_.end()) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, known->name);
        return *known;
    }

    // Storage is set aside for all pages and levels at once, but `pages` starts at 0, so Fetch
    // still has to fill what is used.
    Resident& resident = residents_.emplace_back(Resident{texture});
    glGenTextures(1, &resident.name);
    glBindTexture(GL_TEXTURE_2D_ARRAY, resident.name);
    const bool blocks = texture->mapped && texture->layout == Texture::Layout::Blocks;
    const GLenum format = blocks && readsBlocks_ ? kBlocksFormat : GL_RGBA8;
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, texture->levels, format, texture->size.width, texture->size.height,
                   texture->pages);
    // Filters within one level and never between two, as the shader names a whole level itself.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return resident;
}

// Expects the texture to be bound. A changed version makes all pages count as missing; otherwise,
// with pages 0110 asked for and 0010 present, missing is 0100 and page 2 alone is uploaded. The
// mask has 64 bits, which limits a texture to 64 pages.
void Device::Fetch(const Texture& texture, Resident& resident, std::uint64_t pages) {
    if (std::exchange(resident.version, texture.version) != texture.version) resident.pages = 0;
    const std::uint64_t missing = pages & ~resident.pages;
    // Marked before reading, so a page that fails is not tried again in each frame until the
    // version changes.
    resident.pages |= pages;
    // A texture with no source of pixels, such as a render target, has nothing to fetch.
    if ((!texture.pixels && !texture.mapped) || missing == 0) return;

    for (int page = 0; page < texture.pages; ++page) {
        if ((missing >> page & 1) == 0) continue;
        if (texture.mapped) {
            FetchMapped(texture, page);
            continue;
        }
        // A page that cannot be read is logged once, and its sprites stay unseen.
        Bitmap bitmap;
        EngineLog::Guard(nullptr, [&] { bitmap = texture.pixels(page); });
        // A failed read leaves the bitmap empty; the upload takes its size from the bitmap, which
        // has to fit the storage.
        if (bitmap.size != texture.size) bitmap = Bitmap(texture.size);
        // Done before halving, so the smaller levels are made from premultiplied pixels too.
        bitmap.Premultiply();
        for (int level = 0; level < texture.levels; ++level) {
            if (level > 0) bitmap = bitmap.Halved();
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, page, bitmap.size.width, bitmap.size.height, 1, GL_RGBA,
                            GL_UNSIGNED_BYTE, bitmap.pixels.data());
        }
    }
}

// The file holds the levels end to end, largest first. With four-byte pixels, 8 by 8 in two levels
// takes 256 + 64 = 320 bytes.
void Device::FetchMapped(const Texture& texture, int page) {
    const bool blocks = texture.layout == Texture::Layout::Blocks;
    const auto levelBytes = [&](PixelSize size) {
        return blocks ? Blocks::SizeOf(size) : static_cast<std::size_t>(size.width) * size.height * sizeof(Pixel);
    };
    std::size_t expected = 0;
    for (int level = 0; level < texture.levels; ++level) {
        expected += levelBytes({texture.size.width >> level, texture.size.height >> level});
    }
    // Pages that cannot be read are logged once, and their sprites stay unseen: zeros are transparent either way.
    MappedFile file;
    std::string zeros;
    EngineLog::Guard(nullptr, [&] {
        file = texture.mapped(page);
        if (file.Bytes().size() != expected) {
            throw std::length_error(
                fmt::format("page {} holds {} bytes where {} were expected", page, file.Bytes().size(), expected));
        }
    });
    // Catches both failures: a file that could not be opened, and one of the wrong length, which
    // is still held in `file` after the throw.
    if (file.Bytes().size() != expected) zeros.assign(expected, '\0');
    // A view into `file` or `zeros`, so both must outlive the uploads.
    const std::string_view bytes = zeros.empty() ? file.Bytes() : std::string_view(zeros);

    std::size_t offset = 0;
    for (int level = 0; level < texture.levels; ++level) {
        const PixelSize size{texture.size.width >> level, texture.size.height >> level};
        const std::string_view part = bytes.substr(offset, levelBytes(size));
        offset += part.size();
        if (!blocks) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, page, size.width, size.height, 1, GL_RGBA,
                            GL_UNSIGNED_BYTE, part.data());
        } else if (readsBlocks_) {
            glCompressedTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, page, size.width, size.height, 1, kBlocksFormat,
                                      static_cast<GLsizei>(part.size()), part.data());
        } else {
            const Bitmap bitmap = Blocks::Decode(part, size);
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, page, size.width, size.height, 1, GL_RGBA,
                            GL_UNSIGNED_BYTE, bitmap.pixels.data());
        }
    }
}

// Runs at the start of Draw, when the context is current, rather than at the moment a texture's
// last owner lets go.
void Device::DropEndedTextures() {
    std::erase_if(residents_, [](const Resident& resident) {
        if (resident.texture.expired()) glDeleteTextures(1, &resident.name);
        return resident.texture.expired();
    });
}

}  // namespace topsy
