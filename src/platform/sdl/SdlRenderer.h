#pragma once
// The drawing back end on an SDL renderer: triangles through geometry calls,
// glows by additive blending, text through SDL_ttf. Works on a window's
// renderer and on an offscreen software renderer alike.
#include <memory>
#include "platform/render/Renderer.h"

struct SDL_Renderer;

namespace kv {

class SdlTextCache;

class SdlRenderer : public Renderer {
public:
    // Does not own the SDL renderer; destroy this first.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    Vec2 outputSize() const override;
    void setViewport(const PixelRect& r) override;
    void clear(Color c) override;
    void setClip(const PixelRect* r) override;
    void drawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode mode) override;
    Vec2 measureText(std::string_view utf8, float px, bool bold) override;
    void drawText(std::string_view utf8, float px, bool bold, const Vec2 (&corners)[4], Color c) override;
    bool readPixels(PixelBuffer& out, std::string& error) override;

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlTextCache> text_;
    PixelRect viewport_{};
    bool hasViewport_ = false;
};

}  // namespace kv
