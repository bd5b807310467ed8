/*
 * Runs the boss on two tracks that meet in its fields. A routine glides in once and then repeats a
 * run of six turns, launches and rests, while update eases the bar, picks the rest length from the
 * health and watches for death. The routine reads shotWait only as a rest begins, so damage taken
 * during a rest shortens the next one, not the current one.
 */
#include "bosses/Boss3.h"
#include "bosses/BossPattern.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "state/CrossSceneState.h"
#include "state/GameState.h"

namespace {
constexpr kv::Vec3 kAxisX{1, 0, 0};
constexpr kv::Vec3 kAxisY{0, 1, 0};
constexpr kv::Vec3 kAxisZ{0, 0, 1};
// One run of the tumble: the axes of its six quarter turns.
constexpr kv::Vec3 kRunAxes[] = {kAxisX, kAxisZ, kAxisY, kAxisX, kAxisZ, kAxisY};

struct RestBand {
    int above;  // the band holds health above this
    float seconds;
};
// From the healthiest band down; at 0 or below the rest stays as it was.
constexpr RestBand kRests[] = {{500, 3}, {250, 2.5f}, {100, 2}, {0, 1}};
}  // namespace

void Boss3::start() {
    SetUp(runtime());
    maxHealth = kFullHealth;
    startFight();
    gameState(*this).crossSceneValues.escenaActiva = runtime().activeScene();
    paid = false;
    BossPattern::Intro(*this, soundEffects.get(), openingCaption, "TextoInicial");
    startRoutine(Fight());
}

void Boss3::TextoInicial() { kv::setActive(openingCaption, false); }

kv::Routine Boss3::Fight() {
    co_await MoveBoss3();
    for (;;) co_await Boss3Shooting();
}

// Without a way point it still waits out kArrivalSeconds, so the tumble does not begin at once.
kv::Routine Boss3::MoveBoss3() {
    if (kv::Object* wayPoint = bossWayPoint.get()) co_await BossPattern::Arrive(object(), wayPoint->position());
    else co_await kv::wait(BossPattern::kArrivalSeconds);
}

// With health above 500 a run takes about 6 x (1 + 1 + 3) = 30 s; at 100 or below it takes about
// 18 s.
kv::Routine Boss3::Boss3Shooting() {
    for (kv::Vec3 axis : kRunAxes) {
        co_await QuarterTurn(axis);
        co_await kv::wait(kLaunchAfterTurn);
        Launch();
        co_await kv::wait(shotWait);
    }
}

kv::Routine Boss3::QuarterTurn(kv::Vec3 worldAxis) {
    Play(kTurnSound);
    const kv::Quat step = kv::Quat::axisAngle(worldAxis, kTurnStepDegrees);
    // The steps keep to the turn's own clock, not to whole frames, so a turn takes a second at any frame rate.
    const double began = time().time;
    for (int i = 1; i <= kTurnSteps; ++i) {
        // The step multiplies from the left, so it turns about the world's axis however the mesh
        // already lies; normalizing keeps rounding from building up over endless turns.
        if (kv::Object* mesh = boss3Mesh.get()) mesh->setRotation((step * mesh->rotation()).normalized());
        const double next = began + kTurnStepSeconds * i;
        co_await kv::until([this, next] { return time().time >= next - kClockSlack; });
    }
}

void Boss3::Launch() {
    if (!sphereTemplate.empty()) runtime().spawn(sphereTemplate, object().position());
}

// The bounds are exclusive: 501 rests 3 s, but 500 falls to the next band and rests 2.5 s.
float Boss3::restAt(int health, float current) {
    for (const RestBand& band : kRests)
        if (health > band.above) return band.seconds;
    return current;
}

void Boss3::update() {
    healthFill = static_cast<float>(health);
    lerpSpeed = static_cast<float>(time().deltaTime) * 4;
    easeHealthBar(healthFill, lerpSpeed);
    shotWait = restAt(health, shotWait);
    if (health <= 0) kv::setActive(canvasHealth, false);
    if (diesNow()) {
        DestroyBoss3();
        EndBoss3();
    }
}

void Boss3::DestroyBoss3() {
    kv::Runtime& rt = runtime();
    kv::setActive(boss3Col, false);
    Play(kExplosionSound);
    kv::Vec3 at = object().position();
    kv::Ref<kv::Object> blast = SpawnFor(rt, bossExplosionParts, at, object().rotation(), kExplosionSeconds);
    if (kv::Object* b = blast.get()) b->setPosition({at.x, at.y, kExplosionZ});
    object().setActive(false);
    // The pieces break out of the body wherever it stands.
    if (kv::Object* pieces = bossPieces.get()) {
        // Only x and y come from the body; the pieces keep their own depth.
        pieces->setPosition({at.x, at.y, pieces->position().z});
        pieces->setActive(true);
    }
    for (int i = 0; i < kPieces; ++i)
        if (kv::Object* piece = a[i].get())
            rt.tweens().move(*piece, kPieceTargets[i], kPiecesSeconds).setEase(kv::Ease::OutQuad);
    // The fade starts 2 s into the 3 s flight and lasts 1 s, so both end together.
    invoke("AlphaPedazos", kPiecesFadeAfter, [this] { FadePieces(); });
}

void Boss3::FadePieces() {
    for (auto& piece : a)
        if (kv::Object* p = piece.get())
            runtime().tweens().alpha(*p, 0, kPiecesFadeSeconds).setEase(kv::Ease::OutQuad);
}

void Boss3::EndBoss3() { payLevelEnd(); }
