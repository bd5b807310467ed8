#pragma once
// What a drawing back end offers: coloured triangles and lines of text in
// pixels, a viewport, a clip rectangle and a read-back of the frame. The SDL
// renderer implements it, both on screen and offscreen.
#include <string>
#include <string_view>
#include "platform/core/Math.h"
#include "platform/render/BlendMode.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/PixelRect.h"
#include "platform/render/Vertex.h"

namespace kv {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the whole target in pixels.
    virtual Vec2 outputSize() const = 0;
    // Later coordinates are relative to this rectangle, and drawing stays inside it.
    virtual void setViewport(const PixelRect& r) = 0;
    // Clears the whole target, whatever the viewport.
    virtual void clear(Color c) = 0;
    // Limits drawing to a rectangle of the viewport; nullptr lifts the limit.
    virtual void setClip(const PixelRect* r) = 0;
    virtual void drawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                               BlendMode mode) = 0;

    // Text in DejaVu Sans at a pixel size. measureText gives the width of the
    // line and the font's line height.
    virtual Vec2 measureText(std::string_view utf8, float px, bool bold) = 0;
    // Draws one line of text stretched over a quad: corners top-left, top-right,
    // bottom-right, bottom-left, in pixels.
    virtual void drawText(std::string_view utf8, float px, bool bold, const Vec2 (&corners)[4], Color c) = 0;

    // The frame drawn so far, whole target.
    virtual bool readPixels(PixelBuffer& out, std::string& error) = 0;
};

}  // namespace kv
