#include "bosses/Boss2Col.h"
#include <string>
#include "bosses/Boss2.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "state/Controlador.h"

void Boss2Col::start() {
    SetUp(runtime());
    Controlador::saludBoss2 = boss2Health;
    follow();
}

void Boss2Col::update() {
    Controlador::saludBoss2 = boss2Health;
    follow();
}

void Boss2Col::follow() {
    const kv::Vec3 at = Boss2::boss2pos(runtime());
    object().setPosition({at.x, at.y, kDepth});
}

int Boss2Col::watchedHealth() { return Controlador::saludBoss2; }

bool Boss2Col::bossIsAlive() const { return Boss2::bossAlive; }

void Boss2Col::tapped() { kv::Log::info("bossHealth " + std::to_string(boss2Health)); }
