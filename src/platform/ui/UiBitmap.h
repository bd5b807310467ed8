#pragma once
// A picture of pixels (a profile picture) inside a UI element, scaled to fill
// it. It is drawn as a grid of points coloured from the picture, so it needs
// no texture: at most kGrid x kGrid cells whatever the picture's size.
#include <memory>
#include "platform/render/PixelBuffer.h"
#include "platform/ui/UiGraphic.h"

namespace kv {

class UiBitmap : public kv::UiGraphic {
public:
    static constexpr int kGrid = 96;

    void setPicture(std::shared_ptr<const PixelBuffer> picture);
    const PixelBuffer* picture() const { return picture_.get(); }
    const std::shared_ptr<const PixelBuffer>& shared() const { return picture_; }

    void drawUi(const kv::UiDrawContext& ctx) override;

private:
    std::shared_ptr<const PixelBuffer> picture_;
    std::vector<Color> colors_;  // sampled once per picture
    int columns_ = 0, rows_ = 0;
};

}  // namespace kv
