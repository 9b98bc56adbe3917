/*
 * Times the engine's drawing of 400 scattered sprites and a background against one bare draw call
 * for the same quads. Scatter builds the scene, BareCall turns it once into a vertex buffer, and
 * each round of Sprites draws it both ways, so a slow spell of the machine hits both. The driver
 * has to exist first, as BareCall makes GL calls from its member initialisers on.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include "drive/driver.h"
#include "engine/core/random.h"
#include "engine/render/blocks.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "support/test_content.h"

namespace topsy {
namespace {

constexpr int kSprites = 400;
constexpr PixelSize kScreen{1280, 720};

/// The full size of a texture's first page, premultiplied, however the texture keeps it.
Bitmap FirstPage(const Texture& texture) {
    if (!texture.mapped) {
        Bitmap page = texture.pixels(0);
        page.Premultiply();
        return page;
    }
    const MappedFile file = texture.mapped(0);
    if (texture.layout == Texture::Layout::Texels) {
        Bitmap page(texture.size);
        // These texels are stored premultiplied, so unlike the other two forms they are copied as
        // they are.
        std::memcpy(page.pixels.data(), file.Bytes().data(), page.pixels.size() * sizeof(Pixel));
        return page;
    }
    // Only the first level, the one of full size, is decoded; whatever follows it in the file is
    // cut off.
    Bitmap page = Blocks::Decode(file.Bytes().substr(0, Blocks::SizeOf(texture.size)), texture.size);
    page.Premultiply();
    return page;
}

/// The yardstick: the sprites' quads, made once and in their order, drawn from a plain texture in one call.
class BareCall {
public:
    BareCall(const Camera& camera, std::vector<Ref<SpriteRenderer>> renderers) {
        // Ascending by -z puts the furthest first: the background at z 1, then the sprites towards
        // z -1. Equal depths keep their order.
        std::ranges::stable_sort(renderers, {}, [](auto renderer) { return -renderer->Object().Position().z; });
        std::vector<std::array<Vector2, 2>> vertices;
        for (const Ref<SpriteRenderer> renderer : renderers) {
            // Two triangles, so six vertices a quad, given as fractions of its bounds.
            for (const Vector2 corner : {Vector2(0, 0), {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
                const Vector2 place = camera.Seen().FractionOf(renderer->Bounds().At(corner));
                // Turns the view's 0 to 1 into the -1 to 1 of clip space, so 0.25 becomes -0.5.
                vertices.push_back({place * 2.0f - 1.0f, renderer->sprite->uv.At(corner)});
            }
        }
        count_ = static_cast<GLsizei>(vertices.size());
        GLuint buffer = 0;
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, count_ * GLsizeiptr{sizeof vertices[0]}, vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);

        // Just the texture of the furthest sprite is loaded, and all quads sample it with their
        // own uv. The list of renderers must not be empty.
        const Bitmap page = FirstPage(*renderers.front()->sprite->texture);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.size.width, page.size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     page.pixels.data());
        // The default filter wants mipmaps; with a single level the texture would be incomplete
        // and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        // GLSL wants #version before anything else, hence no line break at the start of the
        // literal.
        AddShader(GL_VERTEX_SHADER, R"(#version 300 es
            layout(location = 0) in vec4 vertex;
            out vec2 uv;
            void main() { gl_Position = vec4(vertex.xy, 0.0, 1.0); uv = vertex.zw; })");
        AddShader(GL_FRAGMENT_SHADER, R"(#version 300 es
            precision highp float;
            uniform highp sampler2D page;
            in vec2 uv;
            out vec4 result;
            void main() { result = texture(page, uv); })");
        glLinkProgram(program_);
    }

    /// Into the framebuffer, and with the blending, that the engine has left set.
    void Draw() const {
        glUseProgram(program_);
        glBindVertexArray(vertexArray_);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, count_);
        // Waits until the drawing is done, so the clock measures that and not just the queueing of
        // commands.
        glFinish();
    }

private:
    void AddShader(GLenum kind, const char* source) const {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        // The status is not asked for here: a failed compile makes the link fail and glUseProgram
        // raise an error, which Sprites finds with glGetError.
        glCompileShader(shader);
        glAttachShader(program_, shader);
    }

    GLuint program_ = glCreateProgram();
    GLuint vertexArray_ = 0;
    GLsizei count_ = 0;
};

void Scatter(const Rect& area) {
    const auto add = [](const char* sprite, Vector3 position) {
        const Ref<SpriteRenderer> renderer = SceneObject::Create(sprite)->AddComponent<SpriteRenderer>();
        renderer->sprite = Resources::Load<Sprite>(sprite);
        renderer->Object().SetPosition(position);
        return renderer;
    };
    add("test/square", {0, 0, 1})->size = area.Size();
    constexpr std::array kKinds{"test/disc", "toys/ball", "test/frame", "toys/block"};
    for (std::size_t i = 0; i < kSprites; ++i) {
        add(kKinds[i % kKinds.size()], {area.At({Random::Value(), Random::Value()}), -Random::Value()});
    }
}

/// Sprites of two sheets over a background that fills the screen. Each round draws them both ways.
void Sprites(benchmark::State& state) {
    Driver driver({}, WithTestContent({.size = kScreen, .resourceFolders = {}}));
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Scatter(camera->Seen());
    // Both ways are drawn once before the clock starts, which keeps the costs of a first draw out
    // of the measurement.
    state.counters["draw_calls"] = Graphics::DrawUnseen();
    const BareCall bare(*camera, World::FindAll<SpriteRenderer>());
    bare.Draw();

    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> engineTime{};
    std::chrono::duration<double, std::milli> bareTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        Graphics::DrawUnseen();
        const auto between = Clock::now();
        bare.Draw();
        engineTime += between - start;
        bareTime += Clock::now() - between;
    }
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("a GL call failed");
    // These sums are divided by the number of rounds; the ratio is a quotient of two sums and
    // needs no averaging.
    state.counters["engine_ms"] = {engineTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["bare_ms"] = {bareTime.count(), benchmark::Counter::kAvgIterations};
    state.counters["ratio"] = engineTime / bareTime;
}

// Real time, since processor time would leave out waiting for the graphics.
BENCHMARK(Sprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace topsy
