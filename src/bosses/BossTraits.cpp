/*
 * Keeps the constant rules of the six bosses in one table, looked up by boss number.
 */
#include "bosses/BossTraits.h"
#include "content/SceneId.h"

namespace {
// Rows must stay in number order, since the lookup indexes by number - 1.
const BossTraits kBosses[] = {
    {1, World::Earth, "boss1pum", 1, 4.f, true},
    {2, World::Moon, "boss1pum", 1, 4.f, true},
    {3, World::Mars, "boss3pum", 2, 8.f, true},
    {4, World::Callisto, "boss3pum", 2, 8.f, false},
    {5, World::Kepler186f, "boss3pum", 2, 8.f, false},
    {6, World::Gliese581d, "boss3pum", 2, 4.f, false},
};
}  // namespace

int BossTraits::scene() const { return scene::bossOf(world); }

const BossTraits& BossTraits::of(int number) {
    // Keeps the index inside the table: 0 or 7 gets boss 1's row.
    if (number < 1 || number > 6) number = 1;
    return kBosses[number - 1];
}
