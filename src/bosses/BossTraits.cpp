#include "bosses/BossTraits.h"
#include <cstdio>
#include <cstdlib>

const BossDef& bossTraits(int number) {
    if (const BossDef* b = findBoss(number)) return *b;
    // A boss with no row is a fault of the build, not something to play on with.
    std::fprintf(stderr, "korvalis: no boss %d in the boss table\n", number);
    std::abort();
}
