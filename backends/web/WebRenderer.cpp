/*
 * Draws pictures and filled rectangles with WebGL by collecting quads in memory and sending them
 * in batches. A context from makeWebGLContext() must be current before a WebRenderer is built, and
 * ready() must return true before endFrame(), because ready() puts the shader program in use. A
 * frame then runs from beginFrame() through the draw calls to endFrame(). Textures come from the
 * page by path and may not be there yet; a picture still awaited makes endFrame() throw the
 * collected quads away, leaving the last frame on the canvas.
 */
#include "backends/web/WebRenderer.h"

#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"
#include "engine/resources/PictureInfo.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

extern "C" {
// web_pictures.js
int pv_picture_texture(const char* path, int maxWidth, int maxHeight);
void pv_pictures_prefetch(const char* folders, int maxWidth, int maxHeight);
void pv_pictures_forget();
void pv_pictures_frame_shown(int complete);
}

namespace web {

namespace {
// Quads per draw call at most: their indices must fit in 16 bits.
constexpr std::size_t kMaxQuads = 16384;

// Turns pixels counted from the top-left corner into clip space, flipping y: in an 800 x 600
// output, (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 outputSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(position.x / outputSize.x * 2.0 - 1.0, 1.0 - position.y / outputSize.y * 2.0, 0.0, 1.0);
    vUv = uv;
    vColor = color;
})";

// The vertex colour multiplies the texel, so one program serves both tinted pictures and, with a
// white texel, plain fills.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(picture, vUv) * vColor; })";

// Asks for nothing back: the driver's answer would wait for its compiler.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Waits for the driver's compiler, so ready() calls it only once linking has failed.
void logCompileProblem(GLuint shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return;
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    engine::log("WEBGL: cannot compile a shader: %s", text);
}

GLuint makeTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Pictures of any size: no mipmaps, clamped edges (what WebGL 1 allows for them).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of RGBA bytes are a multiple of four long, which suits GL's default unpack alignment at
    // any width.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}
}  // namespace

bool makeWebGLContext(const char* canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the picture is opaque: nothing of the page shows through
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    // The renderer needs none of WebGL's extensions; turning each on costs the start a moment.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector, &attributes);
    // Valid handles are positive; zero or a negative number is an error code.
    if (context <= 0) {
        engine::log("WEBGL: this browser cannot draw with WebGL (error %d)", static_cast<int>(context));
        return false;
    }
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

engine::Size drawingBufferSize() {
    int width = 0, height = 0;
    emscripten_webgl_get_drawing_buffer_size(emscripten_webgl_get_current_context(), &width, &height);
    // Never below 1 x 1, since the vertex shader divides by the output size.
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

WebRenderer::WebRenderer(engine::Size windowUnits) : windowUnits_(windowUnits) {
    // The page decodes its first pictures for the canvas as it is now.
    const engine::Size canvas = drawingBufferSize();
    texturesMadeForWidth_ = static_cast<int>(canvas.width);
    texturesMadeForHeight_ = static_cast<int>(canvas.height);
    // Compiling and linking are only started here. Their results are first asked for in ready(),
    // so the driver can work while the rest of the start goes on.
    vertexShader_ = compile(GL_VERTEX_SHADER, kVertexShader);
    fragmentShader_ = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    // Locations must be bound before linking to take effect; 0, 1 and 2 are the numbers the
    // attribute pointers below use.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "uv");
    glBindAttribLocation(program_, 2, "color");
    glLinkProgram(program_);

    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // These pointers remember the buffer bound now. endFrame() refills that same buffer without
    // setting them again, so vertexBuffer_ has to stay bound to GL_ARRAY_BUFFER.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Colours travel as bytes and are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

    // Every batch is made of quads: one index list serves them all.
    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    // The last quad starts at 16383 * 4 = 65532 and ends at index 65535, the largest that 16 bits
    // hold.
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        // Two triangles that share the diagonal from corner 0 to corner 2.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + i));
    }
    glGenBuffers(1, &indexBuffer_);
    // Stays bound for the renderer's life: endFrame() passes a null offset, which means the start
    // of this buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Blending for colours not multiplied by their alpha beforehand, which is how the draw calls
    // pass tint and opacity.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

// The first call may wait for the driver to finish linking; later ones return the remembered
// result.
bool WebRenderer::ready() {
    if (checked_) return program_ != 0;
    checked_ = true;
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        logCompileProblem(vertexShader_);
        logCompileProblem(fragmentShader_);
        engine::log("WEBGL: cannot link the shader program");
        glDeleteProgram(program_);
        program_ = 0;
    } else {
        // The program must be in use before glUniform1i() can set its sampler, here to texture
        // unit 0.
        glUseProgram(program_);
        outputSizeUniform_ = glGetUniformLocation(program_, "outputSize");
        glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    }
    // After a good link the program keeps what it needs. After a failed one, the shaders' messages
    // had to be read before this point.
    glDeleteShader(vertexShader_);
    glDeleteShader(fragmentShader_);
    vertexShader_ = fragmentShader_ = 0;
    return program_ != 0;
}

// The context must still be current here. Names that ready() has already deleted are zero and
// skipped.
WebRenderer::~WebRenderer() {
    dropTextures();
    if (vertexShader_) glDeleteShader(vertexShader_);
    if (fragmentShader_) glDeleteShader(fragmentShader_);
    if (white_) glDeleteTextures(1, &white_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

void WebRenderer::prefetch(const std::vector<std::string>& foldersOrPictures) {
    std::string list;
    for (const std::string& folder : foldersOrPictures) {
        // One resolved file or folder per line; entries that resolve to nothing are left out.
        if (const std::string file = engine::resolveAsset(folder); !file.empty()) list += file + '\n';
    }
    // Reads the canvas directly, not the size beginFrame() stores, so this also works before the
    // first frame.
    const engine::Size canvas = drawingBufferSize();
    pv_pictures_prefetch(list.c_str(), static_cast<int>(canvas.width), static_cast<int>(canvas.height));
}

// Clears the page's record and this cache together, so the next use of a path asks the page again.
// beginFrame() does this before new quads are queued, because batches hold bare texture ids.
void WebRenderer::dropTextures() {
    pv_pictures_forget();
    textures_.clear();
}

void WebRenderer::beginFrame() {
    const engine::Size output = drawingBufferSize();
    outputWidth_ = static_cast<int>(output.width);
    outputHeight_ = static_cast<int>(output.height);
    // A canvas that grew needs sharper copies; a smaller one keeps what it has.
    if (outputWidth_ > texturesMadeForWidth_ || outputHeight_ > texturesMadeForHeight_) {
        dropTextures();
        // Both sides are taken, even if one shrank: going from 800 x 600 to 900 x 500 drops the
        // textures, and going back drops them again, as 600 exceeds 500.
        texturesMadeForWidth_ = outputWidth_;
        texturesMadeForHeight_ = outputHeight_;
    }
    waitingForPicture_ = false;
    clearedThisFrame_ = false;
}

// Has three outcomes. A negative id from the page means not yet: null is returned and nothing
// cached, so the next call asks again. An unresolved path or unknown size is cached with id 0, so
// it is not looked up again until dropTextures(). Otherwise the texture is cached for use.
const WebRenderer::Texture* WebRenderer::findTexture(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) return &found->second;
    const std::string file = engine::resolveAsset(path);
    const std::optional<engine::Size> size = engine::pictureSize(path);
    const int id = file.empty() || !size ? 0 : pv_picture_texture(file.c_str(), outputWidth_, outputHeight_);
    if (id < 0) return nullptr;
    // The size kept is the one pictureSize() reports, not that of the page's copy, so source
    // rectangles hold whatever size the page decoded at.
    const Texture made{static_cast<unsigned>(id), size ? size->width : 0, size ? size->height : 0};
    return &textures_.emplace(path, made).first->second;
}

const WebRenderer::Texture& WebRenderer::texture(const std::string& path) {
    static const Texture kNothing;
    const Texture* found = findTexture(path);
    // One awaited picture holds back the whole frame; the empty texture returned lets the drawing
    // code carry on.
    if (!found) waitingForPicture_ = true;
    return found ? *found : kNothing;
}

// Starts the loading without marking the frame as waiting, so a picture needed later does not hold
// up this one.
void WebRenderer::preparePicture(const std::string& path) { findTexture(path); }

// With a 320 x 480 window on a 640 x 960 output, the window point (80, 120) lands at x 160 and y
// 960 * (1 - 0.25) = 720.
WebRenderer::Point WebRenderer::toPixels(const engine::AffineTransform& contentToWindow, engine::Vec2 content) const {
    const engine::Vec2 p = contentToWindow.apply(content);
    return {p.x * static_cast<float>(outputWidth_) / windowUnits_.width,
            static_cast<float>(outputHeight_) * (1.0f - p.y / windowUnits_.height)};
}

void WebRenderer::drawPicture(const std::string& path, const engine::Rect& source,
                              const engine::AffineTransform& contentToWindow, engine::Color3B tint, float opacity) {
    // Comes before texture(), so an invisible picture is neither loaded nor able to hold the frame
    // back.
    if (opacity <= 0.0f) return;
    const Texture& t = texture(path);
    if (!t.id) return;
    // Content y grows upwards from the source rectangle's bottom row; picture rows grow downwards.
    const float w = source.size.width, h = source.size.height;
    const Point corners[4] = {toPixels(contentToWindow, {0, 0}), toPixels(contentToWindow, {w, 0}),
                              toPixels(contentToWindow, {w, h}), toPixels(contentToWindow, {0, h})};
    // A 64 x 64 source at (64, 0) in a 256 x 128 file spans u 0.25 to 0.5 and v 0 to 0.5. The
    // bottom corners take vBottom, the larger v.
    const float u0 = source.minX() / t.fileWidth, u1 = source.maxX() / t.fileWidth;
    const float vTop = source.minY() / t.fileHeight, vBottom = source.maxY() / t.fileHeight;
    const Point uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    const std::uint8_t rgba[4] = {tint.r, tint.g, tint.b,
                                  static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f))};
    addQuad(t.id, corners, uv, rgba);
}

void WebRenderer::fillRect(const engine::Rect& r, const engine::AffineTransform& contentToWindow,
                           engine::Color4B color, float opacity) {
    // The colour's own alpha and the opacity multiply: 200 at 0.5 gives 100.
    const float alpha = static_cast<float>(color.a) * std::clamp(opacity, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    const Point corners[4] = {toPixels(contentToWindow, {r.minX(), r.minY()}),
                              toPixels(contentToWindow, {r.maxX(), r.minY()}),
                              toPixels(contentToWindow, {r.maxX(), r.maxY()}),
                              toPixels(contentToWindow, {r.minX(), r.maxY()})};
    // The middle of the single white texel at every corner, so the colour comes out unchanged.
    const Point uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    const std::uint8_t rgba[4] = {color.r, color.g, color.b, static_cast<std::uint8_t>(std::lround(alpha))};
    addQuad(white_, corners, uv, rgba);
}

void WebRenderer::addQuad(unsigned t, const Point given[4], const Point uv[4], const std::uint8_t rgba[4]) {
    // Only the latest batch is extended, never an earlier one with the same texture: blending
    // depends on the order of drawing. A full batch also starts a new one, to stay within the
    // index list.
    if (batches_.empty() || batches_.back().texture != t || batches_.back().vertices >= kMaxQuads * 4) {
        batches_.push_back({t, vertices_.size(), 0});
    }
    batches_.back().vertices += 4;
    // Corners go bottom-left, bottom-right, top-right, top-left. An upright quad goes on whole
    // pixels: a picture scaled for the canvas then keeps its pixels sharp (as the desktop draws it).
    Point corners[4] = {given[0], given[1], given[2], given[3]};
    // The comparison is exact, so a turned or skewed quad keeps its fractional corners. Upright
    // neighbours sharing an edge at x 10.4 both round to 10 and still meet.
    const bool upright = corners[0].y == corners[1].y && corners[2].y == corners[3].y &&
                         corners[0].x == corners[3].x && corners[1].x == corners[2].x;
    if (upright) {
        for (Point& c : corners) c = {std::round(c.x), std::round(c.y)};
    }
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i].x, corners[i].y, uv[i].x, uv[i].y, rgba[0], rgba[1], rgba[2], rgba[3]});
    }
}

// Called after the scene and again after what the page draws over it: the canvas is cleared
// once per frame, and not at all in a frame that waits for a picture (the last one stays up).
void WebRenderer::endFrame() {
    if (!waitingForPicture_) {
        // A second call in the same frame skips this and draws on top of the first.
        if (!clearedThisFrame_) {
            glViewport(0, 0, outputWidth_, outputHeight_);
            glUniform2f(outputSizeUniform_, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_));
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            clearedThisFrame_ = true;
        }
        for (const Batch& batch : batches_) {
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            // Each batch is uploaded to the start of the buffer, so its indices count from 0
            // however many vertices came before it.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices * sizeof(Vertex)),
                         vertices_.data() + batch.firstVertex, GL_STREAM_DRAW);
            // Four vertices make six indices: a batch of 8 vertices draws 12.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.vertices / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        }
    }
    // Emptied even when nothing was drawn, so a waiting frame's quads do not turn up in the next
    // one.
    vertices_.clear();
    batches_.clear();
    pv_pictures_frame_shown(waitingForPicture_ ? 0 : 1);
}

}  // namespace web
