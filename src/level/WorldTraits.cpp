/*
 * Keeps one constant row per world and hands out references to it. The rows hold pointers to the
 * selection and completion variables, not copies, so a reader that dereferences them sees the
 * current value.
 */
#include "level/WorldTraits.h"
#include <array>
#include "content/WorldLevels.h"
#include "level/EWave02Spawner.h"
#include "level/EWave03Spawner.h"
#include "level/EWave04Spawner.h"
#include "level/EWave05Spawner.h"
#include "level/EWave06Spawner.h"
#include "state/Controlador.h"

const WorldTraits& worldTraits(World w) {
    // Rows are found by position, so their order must match worldIndex(); the world field is not
    // checked. The table is static, which lets a spawner keep the returned reference for its whole
    // life.
    static const std::array<WorldTraits, kWorldCount> traits{{
        {World::Earth, levelFileStem(World::Earth), nullptr, nullptr, false, sharedLevelScene(World::Earth)},
        {World::Moon, levelFileStem(World::Moon), nullptr, &EWave02Spawner::eWave02Complete, false, sharedLevelScene(World::Moon)},
        {World::Mars, levelFileStem(World::Mars), &Controlador::marsLevelSelected, &EWave03Spawner::eWave03Complete, true,
         sharedLevelScene(World::Mars)},
        {World::Callisto, levelFileStem(World::Callisto), &Controlador::callistoLevelSelected, &EWave04Spawner::eWave04Complete,
         true, sharedLevelScene(World::Callisto)},
        {World::Kepler186f, levelFileStem(World::Kepler186f), &Controlador::kepler186fLevelSelected,
         &EWave05Spawner::eWave05Complete, true, sharedLevelScene(World::Kepler186f)},
        {World::Gliese581d, levelFileStem(World::Gliese581d), &Controlador::gliese581dLevelSelected,
         &EWave06Spawner::eWave06Complete, true, sharedLevelScene(World::Gliese581d)},
    }};
    return traits[worldIndex(w)];
}
