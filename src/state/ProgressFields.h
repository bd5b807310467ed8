// The progress record, one line per field: its name, which is also its key in
// the preference store and the tail of its save operation (ProgressSaver::Save_<name>),
// and its default, the value of a fresh process. Player, ProgressSaver, the field table,
// the cloud record and the command line's names are all made from this list.
//
// The declared order is the order of the first-run writes, the load, the reset,
// Save_ALL and the cloud record: never reorder it.
//
// Whoever includes this file defines KORVALIS_PROGRESS_FIELD(name, initial)
// first; the file undefines it at the end. No include guard, on purpose.
KORVALIS_PROGRESS_FIELD(level, 0)
KORVALIS_PROGRESS_FIELD(escudos, 5)
KORVALIS_PROGRESS_FIELD(platino, 5000)
KORVALIS_PROGRESS_FIELD(satelite, 0)
KORVALIS_PROGRESS_FIELD(user, 0)
KORVALIS_PROGRESS_FIELD(countAd, 0)
KORVALIS_PROGRESS_FIELD(shieldLvl, 0)
KORVALIS_PROGRESS_FIELD(hexa, 1)
KORVALIS_PROGRESS_FIELD(coins, 0)
KORVALIS_PROGRESS_FIELD(asteroidesDestruidos, 0)
KORVALIS_PROGRESS_FIELD(escudosUsados, 0)
KORVALIS_PROGRESS_FIELD(reparacionesRealizadas, 0)
KORVALIS_PROGRESS_FIELD(hexaCannonDisparado, 0)
KORVALIS_PROGRESS_FIELD(primeraVez, 0)
KORVALIS_PROGRESS_FIELD(vibracion, 1)
KORVALIS_PROGRESS_FIELD(hexaCannonLvl, 0)
KORVALIS_PROGRESS_FIELD(skin0, 2)
KORVALIS_PROGRESS_FIELD(skin1, 0)
KORVALIS_PROGRESS_FIELD(skin2, 0)
KORVALIS_PROGRESS_FIELD(skin3, 0)
KORVALIS_PROGRESS_FIELD(skin4, 0)
KORVALIS_PROGRESS_FIELD(factorys, 0)
KORVALIS_PROGRESS_FIELD(hexabombs, 5)
KORVALIS_PROGRESS_FIELD(hexabombsUsadas, 0)
KORVALIS_PROGRESS_FIELD(misiles, 3)
KORVALIS_PROGRESS_FIELD(promo1, 0)
KORVALIS_PROGRESS_FIELD(promo2, 0)
KORVALIS_PROGRESS_FIELD(promo3, 0)
KORVALIS_PROGRESS_FIELD(promo4, 0)
KORVALIS_PROGRESS_FIELD(skin5, 0)
KORVALIS_PROGRESS_FIELD(skin6, 0)
KORVALIS_PROGRESS_FIELD(skin7, 0)
KORVALIS_PROGRESS_FIELD(skin8, 0)
KORVALIS_PROGRESS_FIELD(skin9, 0)
KORVALIS_PROGRESS_FIELD(hexaInsertados, 0)
KORVALIS_PROGRESS_FIELD(tutorialCompletadoA, 0)
KORVALIS_PROGRESS_FIELD(asteroidesDestruidosA, 0)
KORVALIS_PROGRESS_FIELD(escudosUsadosA, 0)
KORVALIS_PROGRESS_FIELD(hexacannonDisparadoA, 0)
KORVALIS_PROGRESS_FIELD(hexabombsUsadasA, 0)
KORVALIS_PROGRESS_FIELD(reparacionesRealizadasA, 0)
KORVALIS_PROGRESS_FIELD(hexacoresInsertadosA, 0)
KORVALIS_PROGRESS_FIELD(score, 0)

#undef KORVALIS_PROGRESS_FIELD
