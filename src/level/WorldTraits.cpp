#include "level/WorldTraits.h"
#include <array>
#include "level/EWave02Spawner.h"
#include "level/EWave03Spawner.h"
#include "level/EWave04Spawner.h"
#include "level/EWave05Spawner.h"
#include "level/EWave06Spawner.h"
#include "state/Controlador.h"

const WorldTraits& worldTraits(World w) {
    static const std::array<WorldTraits, kWorldCount> traits{{
        {World::Earth, "earth", nullptr, nullptr, false, -1},
        {World::Moon, "moon", nullptr, &EWave02Spawner::eWave02Complete, false, -1},
        {World::Mars, "mars", &Controlador::marsLevelSelected, &EWave03Spawner::eWave03Complete, true, 38},
        {World::Callisto, "callisto", &Controlador::callistoLevelSelected, &EWave04Spawner::eWave04Complete, true, 41},
        {World::Kepler186f, "kepler186f", &Controlador::kepler186fLevelSelected, &EWave05Spawner::eWave05Complete, true, 45},
        {World::Gliese581d, "gliese581d", &Controlador::gliese581dLevelSelected, &EWave06Spawner::eWave06Complete, true, 48},
    }};
    return traits[worldIndex(w)];
}
