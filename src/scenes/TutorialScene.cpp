/*
 * Builds the tutorial as an ordinary Earth combat scene with teaching aids laid over it. The
 * combat scene comes first, since the helpers look up its controls by name and hang arrows or a
 * frame on them. Each helper here returns its aid switched off, or an empty reference when its
 * control is not found. The assembling method stores those references, the spawn points and the
 * rock class names in the script component, which holds everything the lesson needs. The arsenal
 * panel is added last and supplies the cannon and satellite that the final adjustments work on.
 */
#include "scenes/TutorialScene.h"
#include <string>
#include "arsenal/HexaCannon.h"
#include "arsenal/SatelliteScript.h"
#include "content/Palette.h"
#include "content/SceneId.h"
#include "enemies/AsteroidKind.h"
#include "level/TutorialScript.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ArsenalPanel.h"
#include "scenes/CombatArt.h"
#include "scenes/CombatScene.h"
#include "scenes/UiWorldAnchor.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Widgets.h"
#include "state/Player.h"

namespace {

using kv::Color;
using kv::Vec2;

// Off screen round the top half, so every rock flies in across the view.
constexpr kv::Vec3 kSpawnPoints[5] = {{-5.3f, 5.6f, 0}, {-2.7f, 9.1f, 0}, {0, 9.4f, 0}, {2.7f, 9.1f, 0}, {5.3f, 5.6f, 0}};
// Added to the satellite's own z, so the gap holds at whatever depth it flies: a satellite at z 0
// gets its picture at -0.5.
constexpr float kPictureInFront = -0.5f;
constexpr kv::Vec3 kFingerAt{0.15f, 2.3f, -0.5f};
constexpr Vec2 kTextPanel{960, 330};
// With a height of 330 the panel covers 165 to 495 below the top edge. The OK button is placed
// from this value too, so moving the panel moves both.
constexpr float kTextPanelFromTop = 330;  // reference pixels, the panel's centre
constexpr float kArrowSize = 120;
const Color kArrowColour = Palette::Ui::hint;

// Our own words: one lesson a text.
const char* const kTexts[TutorialScript::kTexts] = {
    "Welcome, defender! Asteroids are heading for Earth. Let's learn how to stop them.",
    "Every rock that reaches the planet costs it health. If its health runs out, Earth is lost.",
    "This is your satellite. Every now and then it fires a salvo of guided missiles at the rocks.",
    "Tap an asteroid to hit it. A green one breaks with a single tap.",
    "Well done! Bigger rocks take more taps: yellow 2, orange 3, red 4.",
    "Too many at once? Press SHIELD: it guards the planet for a few seconds and breaks every rock it touches.",
    "Planet hurt? Press REPAIR to restore its health. Here it is free; in later levels it costs 1000 PL.",
    "This is the HexaCannon. When it glows, press HEXA, then touch where its beam should go.",
    "Press BOMB, then touch a spot: a black hole opens there and swallows the rocks around it.",
    "Last wave! Use everything you have learned.",
};
// Kept out of kTexts because the loop over that array numbers its panels Texto1, Texto2 and so on,
// while this one goes by the name kFinalText.
const char* const kFinal = "Training complete! Earth is in good hands.";

// Makes one lesson panel, hidden, with an "Appear" effect attached. Every lesson shares the same
// place, so two panels active together would lie on top of each other.
kv::Object& textPanel(kv::Runtime& rt, kv::Object& canvas, const std::string& name, const std::string& body,
                      float fromTop = kTextPanelFromTop) {
    auto& panel = kit::node(rt, name, canvas, {0.5f, 1}, kTextPanel, {0, -fromTop});
    kit::panel(panel, 32).rimColor = Palette::primary;
    // The text box is 880 by 270, which leaves a margin of 40 at the sides and 30 above and below.
    kit::text(rt, "Texto", panel, {0.5f, 0.5f}, {kTextPanel.x - 80, kTextPanel.y - 60}, {}, body);
    panel.add<kv::Animator>().addState("Appear", kv::Animator::Effect::Appear, 0.3f);
    panel.setActive(false);
    return panel;
}

// A glyph that bobs gently, hidden until its text shows it.
kv::Object& glyph(kv::Runtime& rt, kv::Object& parent, const std::string& name, const char* symbol, Vec2 anchor,
                  Vec2 at, Vec2 bob) {
    auto& o = kit::node(rt, name, parent, anchor, {kArrowSize, kArrowSize}, at);
    kit::label(o, symbol, kArrowSize, kArrowColour, true);
    // The tween's target is the resting place plus the bob, so an arrow at height 80 with a bob of
    // 26 swings between 80 and 106. A zero bob starts no tween, which leaves the position free for
    // another component to drive.
    if (bob.x != 0 || bob.y != 0) rt.tweens().moveLocal(o, {at.x + bob.x, at.y + bob.y, 0}, 0.45).setLoopPingPong();
    o.setActive(false);
    return o;
}

// An arrow over a control of the panel, pointing down at it.
kv::Ref<kv::Object> arrowOver(kv::Runtime& rt, const char* control) {
    // The arrow becomes a child of the control, anchored to the middle of its top edge, so it
    // needs no screen coordinates of its own. The control must exist by now; otherwise the script
    // gets an empty reference.
    kv::Object* place = rt.findByName(control);
    if (!place) return {};
    return glyph(rt, *place, "Flecha", "\u25BC", {0.5f, 1}, {0, 80}, {0, 26}).ref();
}

// A frame round a control, pulsing: for the repair button, whose arrow would
// stand on the platinum counter above it.
kv::Ref<kv::Object> frameRound(kv::Runtime& rt, const char* control) {
    kv::Object* place = rt.findByName(control);
    if (!place) return {};
    auto& o = kit::fill(rt, "RepairFrame", *place, -18);
    // The fill is only 6% opaque, so the button shows through and the rim does the pointing.
    auto& rim = kit::framed(o, kArrowColour.withAlpha(0.06f), kArrowColour, 40, 7);
    rim.glowColor = kArrowColour.withAlpha(0.5f);
    rim.glowWidth = 22;
    rim.raycastTarget = false;  // a look: taps go to the button inside it
    o.add<kv::Animator>().addState("Pulse", kv::Animator::Effect::Pulse).amount = 0.08f;
    o.setActive(false);
    return o.ref();
}

// A picture in the world, not on the canvas: a backing disc with the satellite's usual art in the
// same renderer. It gets no position here; assemble sets it once the real satellite exists.
kv::Object& satellitePicture(kv::Runtime& rt) {
    auto& pic = rt.create("FotoSatelite");
    auto& art = pic.add<kv::ShapeRenderer>();
    art.add(kv::Shape::circle(0.9f, Palette::Story::pictureBack)).withRim(kArrowColour, 0.03f);
    CombatArt::satellite(art, Palette::panelRim, Palette::Arsenal::beaconGlow);
    pic.setActive(false);
    return pic;
}

// A hand with its index finger up, tapping towards where the first rocks come from.
kv::Object& finger(kv::Runtime& rt) {
    // Two levels: the outer object holds the place and the on/off state, while the inner one
    // carries the drawing and moves. The ring hangs on the outer object, so it stays still while
    // the hand taps.
    auto& hand = rt.create("Dedo");
    hand.setPosition(kFingerAt);
    auto& look = rt.create("Mano", &hand);
    auto& art = look.add<kv::ShapeRenderer>();
    const Color skin = Palette::Story::hand, rim = Palette::Story::handRim;
    // The finger's top is at 0.3 + 0.31 = 0.61. The corner radius is half the width, which makes
    // the tip round.
    art.add(kv::Shape::rect({0.17f, 0.62f}, skin, {-0.12f, 0.3f}, 0.085f)).withRim(rim, 0.025f);  // the index
    // Three folded fingers, 0.15 wide and centred at x 0.05, 0.20 and 0.35, so each touches the
    // next.
    for (int i = 0; i < 3; ++i)
        art.add(kv::Shape::rect({0.15f, 0.3f}, skin, {0.05f + 0.15f * static_cast<float>(i), 0.02f}, 0.07f)).withRim(rim, 0.025f);
    // Reaches up to y 0.01, overlapping the lower ends of the fingers so that the hand reads as
    // one piece.
    art.add(kv::Shape::rect({0.58f, 0.42f}, skin, {0.07f, -0.2f}, 0.14f)).withRim(rim, 0.025f);  // the palm
    art.add(kv::Shape::rect({0.14f, 0.34f}, skin, {-0.28f, -0.12f}, 0.07f)).withRim(rim, 0.025f);  // the thumb
    // Raises the fingertip from 0.61 to 0.83, just past the ring's centre at 0.78. Change the
    // finger's length, this distance or the ring's height together.
    rt.tweens().moveLocal(look, {0, 0.22f, 0}, 0.4).setEase(kv::Ease::OutCubic).setLoopPingPong();
    auto& ring = rt.create("Toque", &hand);
    ring.setLocalPosition({-0.12f, 0.78f, 0.01f});
    ring.add<kv::ShapeRenderer>().add(kv::Shape::ring(0.16f, 0.2f, kArrowColour)).withGlow(kArrowColour, 0.08f).asLight();
    ring.add<kv::Animator>().addState("Tap", kv::Animator::Effect::Pulse).amount = 0.5f;
    hand.setActive(false);
    return hand;
}

// Its centre lies 600 below the top, so it covers 525 to 675 and leaves 30 free under the text
// panel. A press calls the script's ButtonOKTutorial.
kv::Object& okButton(kv::Runtime& rt, kv::Object& canvas, TutorialScript& script) {
    auto& b = kit::button(rt, TutorialScene::kOkButton, canvas, "OK", Palette::success, {0.5f, 1},
                          {0, -kTextPanelFromTop - 270}, {420, 150});
    b.pulse = true;
    kit::bind(b, script, &TutorialScript::ButtonOKTutorial);
    b.object().setActive(false);
    return b.object();
}

}  // namespace

void TutorialScene::assemble(kv::Runtime& rt) {
    rt.create("Player").add<Player>();
    CombatScene::build(rt, World::Earth, 1);
    kv::Object* canvas = rt.findByName("Canvas");
    // A repair costs nothing here, and its price says so.
    if (kv::Object* repair = rt.findByName(CombatScene::kRepairButton))
        if (kv::Object* price = repair->findChild("Precio"))
            if (auto* text = price->get<kv::Text>()) text->text = "FREE";

    auto& holder = rt.create("TutorialScript");
    auto& script = holder.add<TutorialScript>();
    // The script keeps the points in the order of kSpawnPoints, from left to right. The count must
    // match that array.
    for (std::size_t i = 0; i < 5; ++i) {
        auto& point = rt.create("SP" + std::to_string(i + 1));
        point.setPosition(kSpawnPoints[i]);
        script.sP[i] = point.ref();
    }
    // The script receives class names, taken from the asteroid table so that they follow any
    // renaming there.
    script.enemyGreen = AsteroidKind::of(AsteroidColour::Green).className;
    script.enemyYellow = AsteroidKind::of(AsteroidColour::Yellow).className;
    script.enemyOrange = AsteroidKind::of(AsteroidColour::Orange).className;
    script.enemyRed = AsteroidKind::of(AsteroidColour::Red).className;
    script.satelliteHintPicture = satellitePicture(rt).ref();
    // Without a canvas the spawn points, rock names and satellite picture are still set, but the
    // texts, arrows, finger, OK button and arsenal panel are left out.
    if (!canvas) return;

    // The tutorial's own interface goes under the arsenal's, so the pause panel covers it.
    for (int i = 0; i < TutorialScript::kTexts; ++i)
        script.tutorialTexts[static_cast<std::size_t>(i)] = textPanel(rt, *canvas, "Texto" + std::to_string(i + 1), kTexts[i]).ref();
    script.finalText = textPanel(rt, *canvas, kFinalText, kFinal).ref();
    script.tutorialOkButton = okButton(rt, *canvas, script).ref();
    // These lookups run before the arsenal panel is added, so they rely on controls that the
    // combat scene has already built.
    script.shieldArrow = arrowOver(rt, CombatScene::kShieldButton);
    script.hexaBombArrow = arrowOver(rt, CombatScene::kBombGroup);
    script.repairArrow = frameRound(rt, CombatScene::kRepairButton);
    script.cannonArrow = arrowOver(rt, CombatScene::kHexaGroup);
    auto& satelliteArrow = glyph(rt, *canvas, "FlechaSatelite", "\u25B6", {0.5f, 0.5f}, {}, {0, 0});
    script.satelliteHintArrow = satelliteArrow.ref();
    script.tutorialFinger = finger(rt).ref();

    ArsenalPanel::Parts parts = ArsenalPanel::add(rt, *canvas);
    // Every player learns the HexaCannon here, unlocked or not.
    if (parts.cannon) {
        if (kv::Object* group = parts.cannon->hexaCannonGroup.get()) group->setActive(true);
        if (kv::Button* b = parts.cannon->hexaCannonButton.get()) b->object().setActive(true);
    }
    // The satellite stays unseen until its first salvo: its picture stands in for it, where it flies.
    if (parts.satellite) {
        // The picture gets a copy of the position at this moment, while the arrow below is given
        // the satellite itself as its target.
        kv::Vec3 at = parts.satellite->object().position();
        if (kv::Object* pic = script.satelliteHintPicture.get()) pic->setPosition({at.x, at.y, at.z + kPictureInFront});
        auto& follow = satelliteArrow.add<UiWorldAnchor>();
        follow.target = parts.satellite->object().ref();
        // Puts the arrow to the left of the satellite; its glyph points right, towards it.
        follow.offset = {-170, 0};
    }
}

void TutorialScene::registerScene(kv::Runtime& rt) { rt.registerScene(scene::Tutorial, "Earth level 1: tutorial", assemble); }
