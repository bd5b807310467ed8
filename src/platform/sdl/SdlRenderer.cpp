/*
 * Turns drawing requests into SDL calls: shapes become untextured triangles, and text becomes a
 * quad textured with a line from the SdlTextCache. The SDL renderer holds the viewport and clip
 * between calls, and positions are relative to that viewport. The last viewport is also remembered
 * here, because readPixels() must lift it to reach the whole target and then restore it.
 */
#include "platform/sdl/SdlRenderer.h"
#include <cmath>
#include <cstddef>
#include <SDL2/SDL.h>
#include "platform/sdl/SdlTextCache.h"

namespace kv {

// Vertices go to SDL as they are: its colour type must match ours byte for byte.
static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
static_assert(offsetof(SDL_Color, r) == offsetof(Rgba8, r) && offsetof(SDL_Color, a) == offsetof(Rgba8, a));

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), text_(std::make_unique<SdlTextCache>(renderer)) {}

SdlRenderer::~SdlRenderer() = default;

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::setViewport(const PixelRect& r) {
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderSetViewport(renderer_, &rect);
    viewport_ = r;
    hasViewport_ = true;
}

void SdlRenderer::clear(Color c) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps brighter
    // values from overflowing the byte.
    auto byte = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.f + 0.5f); };
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    // SDL clears the whole target here, ignoring viewport and clip, so the bars around the frame
    // are painted too.
    SDL_RenderClear(renderer_);
}

void SdlRenderer::setClip(const PixelRect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL takes the clip relative to the current viewport, not to the window.
    SDL_Rect rect{r->x, r->y, r->w, r->h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::drawTriangles(const Vertex* v, int vertexCount, const int* indices, int indexCount, BlendMode mode) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // The stride lets SDL pick position, colour and texture coordinates straight out of the Vertex
    // array, without separate copies.
    constexpr int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(renderer_, nullptr, &v->pos.x, stride, reinterpret_cast<const SDL_Color*>(&v->color), stride,
                          &v->uv.x, stride, vertexCount, indices, indexCount, sizeof(int));
}

Vec2 SdlRenderer::measureText(std::string_view utf8, float px, bool bold) { return text_->measure(utf8, px, bold); }

void SdlRenderer::drawText(std::string_view utf8, float px, bool bold, const Vec2 (&q)[4], Color c) {
    Vec2 size;
    SDL_Texture* t = text_->line(utf8, px, bold, size);
    if (!t) return;
    Rgba8 col = Rgba8::from(c);
    Vec2 p[4] = {q[0], q[1], q[2], q[3]};
    // Text drawn at its own size, unturned, lands on whole pixels so it stays crisp.
    bool upright = std::fabs(q[0].y - q[1].y) < 1e-3f && std::fabs(q[0].x - q[3].x) < 1e-3f;
    // The corners run clockwise from the top left. A line of 80 by 20 placed at (10.4, 5.6) moves
    // to (10, 6) and is drawn at exactly 80 by 20. Scaled, turned or mirrored text fails these
    // tests and keeps the corners it was given.
    if (upright && std::fabs(q[1].x - q[0].x - size.x) < 0.75f && std::fabs(q[3].y - q[0].y - size.y) < 0.75f) {
        Vec2 o{std::round(q[0].x), std::round(q[0].y)};
        p[0] = o;
        p[1] = {o.x + size.x, o.y};
        p[2] = o + size;
        p[3] = {o.x, o.y + size.y};
    }
    const Vertex v[4] = {{p[0], col, {0, 0}}, {p[1], col, {1, 0}}, {p[2], col, {1, 1}}, {p[3], col, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    constexpr int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(renderer_, t, &v[0].pos.x, stride, reinterpret_cast<const SDL_Color*>(&v[0].color), stride,
                          &v[0].uv.x, stride, 4, idx, 6, sizeof(int));
}

bool SdlRenderer::readPixels(PixelBuffer& out, std::string& error) {
    Vec2 size = outputSize();
    out.resize(static_cast<int>(size.x), static_cast<int>(size.y));
    // Reading is relative to the viewport: read the whole target, then put it back.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4);
    // Restored before the result is looked at, so a failed read leaves the viewport as it was too.
    // The clip stays off.
    if (hasViewport_) setViewport(viewport_);
    if (rc != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // a frame is opaque
    return true;
}

}  // namespace kv
