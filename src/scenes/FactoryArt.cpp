/*
 * Draws stations and their goods as shapes added from back to front. A factory picture goes
 * backdrop, station, belt, goods; backdrop also sets the design size that the later coordinates
 * are measured in. station leaves that size alone, so other pictures can place it in their own
 * box.
 */
#include "scenes/FactoryArt.h"
#include <cmath>
#include "content/Palette.h"
#include "platform/ui/UiPicture.h"
#include "scenes/kit/Art.h"

using kv::Color;
using kv::Shape;
using kv::Vec2;

namespace {
constexpr Vec2 kBox{300, 300};  // design units of a panel picture
constexpr Vec2 kStationAt{0, 40};
constexpr float kGoodsY = -110;

Vec2 polar(Vec2 at, float r, float deg) {
    float a = deg * kv::kDegToRad;
    return {at.x + r * std::cos(a), at.y + r * std::sin(a)};
}

// The panel picture's backdrop: a soft glow of the good's colour.
void backdrop(kv::UiPicture& pic, Color role) {
    pic.designSize = kBox;
    pic.add(Shape::radialGradient(150, role.withAlpha(0.22f), role.withAlpha(0), kStationAt)).asLight();
}

// The belt under a factory that carries its goods out.
void belt(kv::UiPicture& pic) {
    pic.add(Shape::rect({260, 14}, Palette::Arsenal::metal.withAlpha(0.7f), {0, kGoodsY - 34}, 7));
    // With the station at 40 and the goods at -110, this link runs from y -52 to -80. The belt's
    // top edge lies at -137, just under goods of radius 26.
    pic.add(Shape::line({{0, kStationAt.y - 92}, {0, kGoodsY + 30}}, 4, Palette::textSecondary.withAlpha(0.6f)));
}
}  // namespace

void FactoryArt::station(kv::UiPicture& pic, Vec2 at, Color role) {
    Shape hull = Shape::regular(6, 92, Palette::Arsenal::turretBase, 0);
    // The hexagon is made without a centre, so its points are shifted by hand before it is added.
    for (Vec2& p : hull.points) p = p + at;
    pic.add(hull.withRim(role, 5).withGlow(role.withAlpha(0.4f), 18));
    Shape core = Shape::regular(6, 58, Palette::Ui::navy, 0);
    for (Vec2& p : core.points) p = p + at;
    pic.add(core.withRim(kit::lighter(Palette::Arsenal::turretBase, 0.4f), 2.5f));
    // The arms stand 120 degrees apart and start at the hull's radius; the one at 270 points down
    // towards the belt.
    for (float a : {30.f, 150.f, 270.f}) pic.add(Shape::line({polar(at, 92, a), polar(at, 126, a)}, 10, Palette::Arsenal::metal));
    pic.add(Shape::circle(20, role, at)).withGlow(role.withAlpha(0.8f), 16).asLight();
}

void FactoryArt::shieldsFactory(kv::UiPicture& pic) {
    backdrop(pic, Palette::success);
    station(pic, kStationAt, Palette::success);
    belt(pic);
    for (int i = 0; i < 3; ++i) {
        // Taking one from the index gives x of -70, 0 and 70, so circles 52 wide leave gaps of 18.
        Vec2 at{70.f * static_cast<float>(i - 1), kGoodsY};
        pic.add(Shape::circle(26, Palette::Ui::successBack, at)).withRim(Palette::success, 4).withGlow(Palette::success.withAlpha(0.5f), 10);
    }
}

void FactoryArt::grenadesFactory(kv::UiPicture& pic) {
    backdrop(pic, Palette::hexa);
    station(pic, kStationAt, Palette::hexa);
    belt(pic);
    Shape bomb = Shape::regular(6, 30, Palette::Arsenal::bombShell, 0);
    for (Vec2& p : bomb.points) p = p + Vec2{0, kGoodsY};
    pic.add(bomb.withRim(Palette::hexa, 4).withGlow(Palette::hexa.withAlpha(0.6f), 10));
}
