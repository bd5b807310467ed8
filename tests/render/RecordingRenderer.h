/*
 * Stands in for a real renderer and stores triangles and text draws in the order they arrive.
 * Viewport, clear and clip calls are ignored, so recorded positions are neither cut nor moved by
 * them. Tests paint through a Canvas, flush it, then read the lists or ask for the summaries over
 * them.
 */
#pragma once
// A renderer that keeps what it is asked to draw, for checks on geometry and
// text without pixels. Text is measured as half its size per character.
#include <string>
#include <vector>
#include "platform/render/Renderer.h"

class RecordingRenderer : public kv::Renderer {
public:
    struct Batch {
        std::vector<kv::Vertex> vertices;
        std::vector<int> indices;
        kv::BlendMode mode;
    };
    struct TextDraw {
        std::string text;
        float px;
        kv::Vec2 corners[4];
        kv::Color color;
    };
    std::vector<Batch> batches;
    std::vector<TextDraw> texts;
    kv::Vec2 size{1080, 1920};

    static float widthOf(std::string_view s, float px) {
        int chars = 0;
        // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): a two-byte letter
        // counts once and at 40 pixels is 20 wide.
        for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
        return static_cast<float>(chars) * px * 0.5f;
    }

    kv::Vec2 outputSize() const override { return size; }
    void setViewport(const kv::PixelRect&) override {}
    void clear(kv::Color) override {}
    void setClip(const kv::PixelRect*) override {}
    void drawTriangles(const kv::Vertex* v, int n, const int* idx, int ni, kv::BlendMode mode) override {
        // The arrays are copied, so the caller may reuse its buffers after the call.
        batches.push_back({{v, v + n}, {idx, idx + ni}, mode});
    }
    kv::Vec2 measureText(std::string_view s, float px, bool) override { return {widthOf(s, px), px * 1.2f}; }
    void drawText(std::string_view s, float px, bool, const kv::Vec2 (&q)[4], kv::Color c) override {
        texts.push_back({std::string(s), px, {q[0], q[1], q[2], q[3]}, c});
    }
    bool readPixels(kv::PixelBuffer&, std::string& error) override {
        error = "nothing to read";
        return false;
    }

    // The box around every vertex drawn with some opacity.
    struct Box {
        // Starts inside out so that the first vertex sets all four sides. With no vertex counted,
        // width and height stay hugely negative.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        float width() const { return x1 - x0; }
        float height() const { return y1 - y0; }
    };
    // Alpha runs from 0 to 255 here, so the default leaves out faint vertices, such as transparent
    // outer edges. The box follows vertex positions, not filled pixels.
    Box opaqueBounds(int minAlpha = 200) const {
        Box b;
        for (const auto& batch : batches)
            for (const auto& v : batch.vertices)
                if (v.color.a >= minAlpha) {
                    b.x0 = std::min(b.x0, v.pos.x);
                    b.y0 = std::min(b.y0, v.pos.y);
                    b.x1 = std::max(b.x1, v.pos.x);
                    b.y1 = std::max(b.y1, v.pos.y);
                }
        return b;
    }
    // 0 when nothing was drawn or all of it was fully transparent.
    int maxAlpha() const {
        int m = 0;
        for (const auto& batch : batches)
            for (const auto& v : batch.vertices) m = std::max<int>(m, v.color.a);
        return m;
    }
    // Drops the recorded draws but keeps `size`.
    void reset() {
        batches.clear();
        texts.clear();
    }
};
