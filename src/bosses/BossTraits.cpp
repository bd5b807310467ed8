#include "bosses/BossTraits.h"
#include <cstdlib>
#include <string>
#include "platform/core/Log.h"

const BossDef& bossTraits(int number) {
    if (const BossDef* b = findBoss(number)) return *b;
    kv::Log::error("no boss " + std::to_string(number) + " in the boss table");
    std::abort();
}
