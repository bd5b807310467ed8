/*
 * Builds the achievements screen: a column of rows with medals and claim buttons, then a reward
 * panel and a star burst that both start hidden. The builders share one screen component, binding
 * its methods to the buttons and storing refs to the made objects in its fields. Progress texts
 * get functions that read the player's record, so no count is copied while building.
 */
#include "scenes/AchievementsScene.h"
#include <string>
#include "content/Palette.h"
#include "content/SceneId.h"
#include "meta/Achievements.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiPicture.h"
#include "scenes/AchievementArt.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/LiveText.h"
#include "scenes/kit/Numbers.h"
#include "scenes/kit/Panels.h"
#include "scenes/kit/Sky.h"
#include "scenes/kit/StarBurst.h"
#include "scenes/kit/Widgets.h"
#include "state/GameState.h"
#include "state/Player.h"

namespace {

using kv::Vec2;
using kit::grouped;
using A = Achievements;
using Sign = AchievementArt::Sign;

constexpr kv::Color kNebula = Palette::Callisto::nebula;
constexpr Vec2 kRow{1020, 196};
constexpr float kFirstRowTop = 330, kRowGap = 12;
// Measured from the row's left edge: titles end at 26 + 300 = 326, leaving 30 pixels before the
// first medal at 356.
constexpr float kTextLeft = 26, kTextWidth = 300;
constexpr float kMedal = 128, kMedalStep = 136, kFirstMedalX = 356;
constexpr Vec2 kClaim{128, 52};
constexpr float kLockedAlpha = 0.22f;
constexpr float kNameSize = 36;
constexpr Vec2 kStarField{1080, 1400};

// How far the count has come: towards the next tier, or all of them.
std::string progressOf(const ProgressRecord& record, const A::Row& row) {
    const int count = record.*row.statistic;
    // Thresholds must rise, as the first one above the count wins. Reaching one exactly moves on
    // to the next: with 10 and 50, a count of 10 reads "10 / 50".
    for (int threshold : row.thresholds)
        if (count < threshold) return grouped(count) + " / " + grouped(threshold);
    return grouped(count) + " - ALL TIERS";
}

kv::Object& rowPanel(kv::Runtime& rt, kv::Object& canvas, const std::string& name, int index, const char* title) {
    // Distance down from the canvas top. With y up, the row's centre needs a negative offset: row
    // 1 starts at 330 + 208 = 538, so its centre is at -636.
    const float top = kFirstRowTop + static_cast<float>(index) * (kRow.y + kRowGap);
    auto& row = kit::node(rt, name, canvas, {0.5f, 1}, kRow, {0, -top - kRow.y / 2});
    kit::framed(row, Palette::Ui::navy.withAlpha(0.85f), Palette::panelRim.withAlpha(0.45f), 26, 2);
    kit::text(rt, "Nombre", row, {0, 1}, {kTextWidth, 96}, {kTextLeft + kTextWidth / 2, -62}, title, kNameSize,
                        Palette::text, true, kv::Text::Align::Left);
    return row;
}

// A medal, dimmed until reached, with its claim button over its foot (hidden until claimable).
void medal(kv::Runtime& rt, kv::Object& row, int slot, int tier, Sign sign, kv::Ref<kv::Object>& picture,
           kv::Ref<kv::Object>& button, A& screen, void (A::*claim)(int)) {
    // The medal's centre from the row's left edge: 420 for slot 0 and 556 for slot 1, which leaves
    // 8 pixels between neighbours.
    const float x = kFirstMedalX + kMedalStep * static_cast<float>(slot) + kMedal / 2;
    auto& m = kit::node(rt, "Medalla" + std::to_string(tier + 1), row, {0, 0.5f}, {kMedal, kMedal}, {x, 14});
    m.add<kv::UiGroup>();
    AchievementArt::medal(m.add<kv::UiPicture>(), sign, tier);
    m.alpha = kLockedAlpha;
    picture = m.ref();
    // A child of the row, not of the medal, so the medal's low alpha does not fade it. About the
    // row's middle it spans -92 to -40 and the medal -50 to 78, an overlap of 10.
    auto& b = kit::button(rt, "Reclamar" + std::to_string(tier + 1), row, "CLAIM", Palette::success, {0, 0.5f},
                          {x, -66}, kClaim, TextSize::small * 0.85f, 4);
    b.pulse = true;
    kit::bind(b, screen, claim, tier);
    b.object().setActive(false);
    button = b.object().ref();
}

void addRows(kv::Runtime& rt, kv::Object& canvas, A& screen) {
    // Must follow the order of A::rows(), since one index reads both. If kAchievements grew
    // without a new sign here, the extra row would silently show Asteroid, the enum's zero.
    constexpr Sign kSigns[A::kAchievements] = {Sign::Asteroid, Sign::Shield,  Sign::Beam,
                                               Sign::HexaBomb, Sign::Repair, Sign::HexaCore};
    for (int i = 0; i < A::kAchievements; ++i) {
        const A::Row& r = A::rows()[i];
        auto& row = rowPanel(rt, canvas, std::string("Logro") + std::to_string(i + 1), i, r.title);
        auto& progress = kit::text(rt, "Progreso", row, {0, 0}, {kTextWidth, 50}, {kTextLeft + kTextWidth / 2, 44}, "",
                                   TextSize::small * 0.9f, Palette::textSecondary, true, kv::Text::Align::Left);
        // The function holds references, not copies, so the row and the runtime must outlive this
        // label.
        progress.object().add<LiveText>([&r, &rt] { return progressOf(gameState(rt).record, r); });
        // Member pointers in the row choose which arrays of the screen receive the refs and which
        // method claims.
        for (int k = 0; k < A::kTiers; ++k)
            medal(rt, row, k, k, kSigns[i], (screen.*r.pictures)[k], (screen.*r.buttons)[k], screen, r.claim);
    }
    // Takes the index after the last counted row, so it lands below them: with six, its top is 330
    // + 6 * 208 = 1578 down.
    auto& tutorial = rowPanel(rt, canvas, "LogroTutorial", A::kAchievements, "TRAINING COMPLETE");
    kit::text(rt, "Progreso", tutorial, {0, 0}, {kTextWidth, 50}, {kTextLeft + kTextWidth / 2, 44},
              "Earth's first level", TextSize::small * 0.9f, Palette::textSecondary, true, kv::Text::Align::Left);
    medal(rt, tutorial, 0, 0, Sign::Tutorial, screen.tutorialCompletadoA, screen.tutorialButton, screen,
          &A::ClaimTutorialTier);
    kit::text(rt, "Nota", tutorial, {0, 0.5f}, {520, 120}, {kFirstMedalX + kMedalStep + 260, 0},
                           "Each tier pays leaderboard points, claimed in order.", TextSize::small,
                           Palette::textSecondary, false, kv::Text::Align::Left);
}

void addRewardPanel(kv::Runtime& rt, kv::Object& canvas, A& screen) {
    kit::ModalLook look;
    look.dim = Palette::Ui::modalDim.withAlpha(0.45f);  // the stars show round the panel
    auto& layer = kit::modal(rt, "panelReward", canvas, {800, 760}, "REWARD", look);
    kv::Object& panel = kit::panelOf(layer);
    auto& badge = kit::node(rt, "Insignia", panel, {0.5f, 0.5f}, {230, 230}, {0, 120});
    AchievementArt::medal(badge.add<kv::UiPicture>(), Sign::HexaCore, 2);
    screen.scoreAmount = kit::text(rt, "scoreCantidad", panel, {0.5f, 0.5f}, {740, 120}, {0, -70}, "+ 0",
                                     TextSize::title, Palette::success, true)
                               .object()
                               .ref();
    kit::text(rt, "Nota", panel, {0.5f, 0.5f}, {720, 60}, {0, -150}, "LEADERBOARD POINTS", TextSize::small,
              Palette::textSecondary, true);
    auto& ok = kit::button(rt, "OkButton", panel, "OK", Palette::primary, {0.5f, 0}, {0, 110}, {460, 150});
    kit::clicks(ok);
    kit::shows(ok, layer, false);
    // The ref is kept so the hidden layer can be shown later; OK hides it again.
    layer.setActive(false);
    screen.panelReward = layer.ref();
}

// Over everything else, so the burst shows on the reward panel too.
void addStars(kv::Runtime& rt, kv::Object& canvas, A& screen) {
    auto& o = kit::node(rt, "estrellitasParts", canvas, {0.5f, 0.5f}, kStarField, {0, 120});
    // The design box equals the element's size, so one design unit is one reference pixel.
    o.add<kv::UiPicture>().designSize = kStarField;
    o.add<StarBurst>();
    o.setActive(false);
    screen.rewardStarParticles = o.ref();
}

}  // namespace

void AchievementsScene::assemble(kv::Runtime& rt) {
    kit::screen(rt, kNebula, 51);
    // Made before the rows, panel and stars, because they fill its fields and bind to its methods.
    auto& screen = rt.create("Achievements").add<A>();
    auto& canvas = kit::canvas(rt, "AchievementsCanvas");
    kit::text(rt, "Titulo", canvas, {0.5f, 1}, {1000, 120}, {0, -190}, "ACHIEVEMENTS", TextSize::title * 0.85f,
              Palette::text, true);
    kit::text(rt, "Puntos", canvas, {0.5f, 1}, {1000, 50}, {0, -270}, "", TextSize::small, Palette::textSecondary, true)
        .object()
        .add<LiveText>([&rt] {
            return gameState(rt).record.score > 0 ? grouped(gameState(rt).record.score) + " points wait for your next sign-in"
                                     : std::string("Claim a tier for leaderboard points");
        });
    auto& back = kit::button(rt, "BackButton", canvas, "BACK", Palette::textSecondary, {0, 1}, {170, -80}, {260, 120},
                             TextSize::body);
    kit::bind(back, screen, &A::BackButton);
    // Siblings draw in order, so these three calls set the layers: rows, the panel over them, the
    // stars over both.
    addRows(rt, canvas, screen);
    addRewardPanel(rt, canvas, screen);
    addStars(rt, canvas, screen);
}

void AchievementsScene::registerScene(kv::Runtime& rt) {
    rt.registerScene(scene::Achievements, "Achievements", assemble);
}
