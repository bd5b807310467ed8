#include "level/WorldTraits.h"
#include <array>
#include <iterator>
#include "level/EWave02Spawner.h"
#include "level/EWave03Spawner.h"
#include "level/EWave04Spawner.h"
#include "level/EWave05Spawner.h"
#include "level/EWave06Spawner.h"
#include "state/Controlador.h"

namespace {

// The values a world's spawners share with the rest of the game, in world-table order.
struct SharedValues {
    int* levelSelection;
    bool* debrisComplete;
};
const SharedValues kShared[] = {
    {nullptr, nullptr},
    {nullptr, &EWave02Spawner::eWave02Complete},
    {&Controlador::marsLevelSelected, &EWave03Spawner::eWave03Complete},
    {&Controlador::callistoLevelSelected, &EWave04Spawner::eWave04Complete},
    {&Controlador::kepler186fLevelSelected, &EWave05Spawner::eWave05Complete},
    {&Controlador::gliese581dLevelSelected, &EWave06Spawner::eWave06Complete},
};
static_assert(std::size(kShared) == kWorldCount,
              "WorldTraits: every world table row needs its level selection and debris flag here");

}  // namespace

const WorldTraits& worldTraits(World w) {
    static const std::array<WorldTraits, kWorldCount> traits = [] {
        std::array<WorldTraits, kWorldCount> t{};
        for (int i = 0; i < kWorldCount; ++i) {
            const WorldDef& d = kWorldTable[i];
            t[i] = {d.world, d.dataFile, kShared[i].levelSelection, kShared[i].debrisComplete, d.debrisWaitsForBothKinds,
                    d.sharedLevelScene};
        }
        return t;
    }();
    return traits[worldIndex(w)];
}
