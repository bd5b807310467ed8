#pragma once
// The game's colours: deep space lit by neon. Every colour a screen or an
// actor is drawn in is named here, by its role; code outside this file names
// colours, it does not write them. A role drawn translucent takes its alpha
// where it is used (`Palette::Arsenal::beam.withAlpha(0.55f)`).
#include "platform/core/Math.h"

namespace Palette {

using kv::Color;

// ------------------------------------------------------------------ the interface

inline constexpr Color spaceTop = Color::hex(0x05070F);
inline constexpr Color spaceBottom = Color::hex(0x0B1230);
inline constexpr Color panel = Color::hex(0x101830, 0.9f);
inline constexpr Color panelRim = Color::hex(0x2E5BFF);
inline constexpr Color primary = Color::hex(0x00C2FF);
inline constexpr Color platinum = Color::hex(0xD9E4F2);
inline constexpr Color platinumBack = Color::hex(0x5A6B85);
inline constexpr Color hexa = Color::hex(0xFF2FB9);
inline constexpr Color danger = Color::hex(0xFF3B3B);
inline constexpr Color success = Color::hex(0x3CFF8F);
inline constexpr Color text = Color::hex(0xEAF2FF);
inline constexpr Color textSecondary = Color::hex(0x8FA3C8);
inline constexpr Color locked = Color::hex(0x4A5368);
inline constexpr Color buttonFill = Color::hex(0x0C1326, 0.95f);
inline constexpr Color track = Color::hex(0x1A2444);
inline constexpr Color toggleOff = Color::hex(0x2A3350);

inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};

// The shop's tab markers and upgrade bars, lit and not: the colours of the game's rules.
inline constexpr Color tabSelected = Color::bytes(0, 119, 241, 255);
inline constexpr Color tabUnselected = Color::bytes(0, 0, 0, 255);

namespace Ui {
inline constexpr Color navy = Color::hex(0x0C1326);         // dark fills: discs, tracks, handles, emblems
inline constexpr Color rowStripe = Color::hex(0x141E3C);    // every other row of a list
inline constexpr Color fieldFill = Color::hex(0x0A1024, 0.9f);
inline constexpr Color modalDim{0.01f, 0.02f, 0.05f, 0.72f};
inline constexpr Color pauseDim{0, 0, 0.02f, 0.65f};
inline constexpr Color demoDim{0, 0, 0.02f, 0.6f};
inline constexpr Color hexaBack = Color::hex(0x4A1038);     // behind the HX badge
inline constexpr Color hexaBackShop = Color::hex(0x4A0E36);
inline constexpr Color successBack = Color::hex(0x0E3B2A);  // behind the shield badge, an owned good
inline constexpr Color refusalBack = Color::hex(0x2A0C12);  // a refusal's notice
inline constexpr Color bossTrackRim = Color::hex(0x5A2340);
inline constexpr Color hint = Color::hex(0xFFD84D);         // the tutorial's arrows and finger
inline constexpr Color ownRow = Color::bytes(215, 3, 143, 255);  // the player's own leaderboard row
}  // namespace Ui

// The bars of the planet's and the bosses' health: the colours of the game's rules.
namespace Health {
inline constexpr Color healthy = Color::bytes(82, 151, 14);
inline constexpr Color wounded = Color::bytes(255, 252, 0);
inline constexpr Color bossHurt = Color::bytes(255, 138, 0);
inline constexpr Color critical = Color::bytes(255, 0, 0);
// A boss's own bar: violet shades apart from the planet's green, yellow and red.
inline constexpr Color bossFull = Color::hex(0xB44DFF);
inline constexpr Color bossWounded = Color::hex(0xE03FD0);
inline constexpr Color bossHalf = Color::hex(0xFF3D8A);
inline constexpr Color bossLow = Color::hex(0xB3124E);
// Behind the top bars: the field shows through, so an attacker passing under them stays seen.
inline constexpr Color barTrack = Color::bytes(12, 16, 38, 110);
}  // namespace Health

// ------------------------------------------------------------------ space and the worlds

namespace Space {
inline constexpr Color star{0.86f, 0.92f, 1.f, 1.f};
inline constexpr Color introStar{0.8f, 0.9f, 1.f, 1};
inline constexpr Color demoStar{0.85f, 0.92f, 1.f, 1};
inline constexpr Color night{0.01f, 0.02f, 0.07f, 1};       // the night side of a planet, at its alpha
inline constexpr Color scorch{0.05f, 0.02f, 0.02f, 0.45f};  // a burnt planet's shadow
inline constexpr Color demoNight{0.01f, 0.02f, 0.08f, 1};
}  // namespace Space

// Each world: the planet's body and its ground, its air, the nebula of its sky.
namespace Earth {
inline constexpr Color ocean = Color::hex(0x1E6FD9);
inline constexpr Color land = Color::hex(0x3FA34D);
inline constexpr Color atmosphere = Color::hex(0x7FD4FF);
inline constexpr Color nebula = Color::hex(0x1B2A6B);
inline constexpr Color hurt{1, 0.6f, 0.6f, 1};               // the damage blink's tint
}  // namespace Earth
namespace Moon {
inline constexpr Color rock = Color::hex(0x9AA3AD);
inline constexpr Color ground = Color::hex(0x6F7782);
inline constexpr Color nebula = Color::hex(0x2A2F3A);
inline constexpr Color glitch{0.7f, 0.95f, 1.f, 1};          // the orbiting moon's hit tint
inline constexpr Color skyTop = Color::hex(0x050608);         // an airless sky: grey-black, no blue
inline constexpr Color skyBottom = Color::hex(0x12151C);
inline constexpr Color crater = Color::hex(0x3A3F48);         // the craters on its rocks
}  // namespace Moon
namespace Mars {
inline constexpr Color rock = Color::hex(0xC1440E);
inline constexpr Color ground = Color::hex(0x8E2F0A);
inline constexpr Color atmosphere = Color::hex(0xFF8A5C);
inline constexpr Color moon = Color::hex(0x8C7B6B);
inline constexpr Color nebula = Color::hex(0x4A1410);
inline constexpr Color skyTop = Color::hex(0x0A0506);
inline constexpr Color skyBottom = Color::hex(0x2A0F0B);      // dust low in the thin air
inline constexpr Color dust = Color::hex(0xE39A6A);
inline constexpr Color phobos = Color::hex(0x7A6656);
}  // namespace Mars
namespace Callisto {
inline constexpr Color rock = Color::hex(0x7A6A58);
inline constexpr Color ground = Color::hex(0x5A4D40);
inline constexpr Color haze = Color::hex(0xC9B79C);
inline constexpr Color nebula = Color::hex(0x5C3B1E);
inline constexpr Color jupiter = Color::hex(0xB08A5E);
inline constexpr Color jupiterBand = Color::hex(0x8A6440);
inline constexpr Color jupiterSpot = Color::hex(0xC0563A);
inline constexpr Color frost = Color::hex(0xE8DFCF);        // fresh ice thrown out of a crater
inline constexpr Color lowland = Color::hex(0x4A3F34);      // the dark plains between them
inline constexpr Color jupiterZone = Color::hex(0xDCC6A2);  // the pale zones between the belts
inline constexpr Color jupiterDeep = Color::hex(0x5E4127);  // the darkest belt edges
inline constexpr Color skyTop = Color::hex(0x080605);
inline constexpr Color skyBottom = Color::hex(0x1E150D);
}  // namespace Callisto
namespace Kepler {
inline constexpr Color rock = Color::hex(0x6B3FA0);
inline constexpr Color ground = Color::hex(0x9C6BD6);
inline constexpr Color atmosphere = Color::hex(0xC9A7FF);
inline constexpr Color nebula = Color::hex(0x2B1247);
inline constexpr Color skyTop = Color::hex(0x07040E);
inline constexpr Color skyBottom = Color::hex(0x1B0E30);
inline constexpr Color sibling = Color::hex(0xD98C6A);       // Kepler-186e, a warm dusty world nearer the star
inline constexpr Color siblingBand = Color::hex(0xA8603F);
}  // namespace Kepler
namespace Gliese {
inline constexpr Color sea = Color::hex(0x1F8A7A);
inline constexpr Color land = Color::hex(0x39B59E);
inline constexpr Color atmosphere = Color::hex(0x7FFFE1);
inline constexpr Color nebula = Color::hex(0x0E3B3A);
inline constexpr Color starGlow = Color::hex(0xFF5A36);  // Gliese 581, the red dwarf
inline constexpr Color star = Color::hex(0xFF7A4A);
inline constexpr Color starCore = Color::hex(0xFFC9A0);
inline constexpr Color skyTop = Color::hex(0x030A0A);
inline constexpr Color skyBottom = Color::hex(0x09242A);
inline constexpr Color sibling = Color::hex(0xB9C6E8);       // Gliese 581c, pale, with a thin ring
inline constexpr Color siblingRing = Color::hex(0x8FA3C8);
}  // namespace Gliese

// The red dwarfs in the skies of Kepler-186f and Gliese 581d (Gliese 581's own
// body, glow and core are Gliese::star, starGlow and starCore): a spotted,
// limb-darkened face and the plasma of its coronal ejections.
namespace RedDwarf {
// Kepler-186 is the larger, hotter star, amber; Gliese 581 smaller and redder.
inline constexpr Color keplerStar = Color::hex(0xFFB347);
inline constexpr Color keplerGlow = Color::hex(0xFF9020);
inline constexpr Color keplerCore = Color::hex(0xFFF0C8);
inline constexpr Color limb = Color::hex(0x5A0E12);        // the darker edge of the disc
inline constexpr Color spot = Color::hex(0x6E1A14);        // starspots
inline constexpr Color plasma = Color::hex(0xFF6A3A);      // an ejection's cloud
inline constexpr Color plasmaHot = Color::hex(0xFFD08A);   // its bright loops and knots
inline constexpr Color plasmaEdge = Color::hex(0xB0242A);  // its thin outer edge
}  // namespace RedDwarf

// ------------------------------------------------------------------ what comes at the planet

namespace Attacker {
inline constexpr Color green = Color::hex(0x52C41A);
inline constexpr Color yellow = Color::hex(0xFADB14);
inline constexpr Color orange = Color::hex(0xFA8C16);
inline constexpr Color red = Color::hex(0xF5222D);
// The asteroid kinds, from the mildest to the fiercest.
inline constexpr Color rockKinds[] = {green, yellow, orange, red};
inline constexpr Color ice = Color::hex(0x7FE7FF);       // diamonds
inline constexpr Color gunmetal = Color::hex(0x6B7280);  // debris
inline constexpr Color rust = Color::hex(0xB45309);
}  // namespace Attacker

// ------------------------------------------------------------------ debris and diamonds

// Metal wreckage: a dark gunmetal hull with a lit rim, plates, rivets and rust.
namespace Wreck {
inline constexpr Color hull = Color::hex(0x3A404C);
inline constexpr Color plate = Attacker::gunmetal;
inline constexpr Color plateLit = Color::hex(0x8E97A6);
inline constexpr Color rim = Color::hex(0xC4CCD8);
inline constexpr Color panelLine = Color::hex(0x242830);
inline constexpr Color rivet = Color::hex(0xA7B0BE);
inline constexpr Color rust = Attacker::rust;
inline constexpr Color rustDark = Color::hex(0x6E3208);
inline constexpr Color glow = Color::hex(0xFF9A4D);      // hot edges, sparks of a kill
}  // namespace Wreck

// The crystal: ice blue with white facets, lit from within.
namespace Crystal {
inline constexpr Color ice = Attacker::ice;
inline constexpr Color deep = Color::hex(0x1B8FC4);
inline constexpr Color facet = Color::hex(0x46C8F0);
inline constexpr Color facetLit = Color::hex(0xC9F7FF);
inline constexpr Color core = Color::hex(0xF2FDFF);
inline constexpr Color rim = Color::hex(0xE6FBFF);
}  // namespace Crystal

// The rocks of the skins.
namespace Skin {
inline constexpr Color ember = Color::hex(0xFA541C);
inline constexpr Color toxic = Color::hex(0xA0D911);
inline constexpr Color voidRock = Color::hex(0x9254DE);
// Each skin's four asteroid kinds, from the mildest to the fiercest (CLASSIC
// is Attacker::rockKinds), and the light of its surface detail.
inline constexpr Color emberKinds[] = {Color::hex(0xFFA66E), Color::hex(0xFA7A35), ember, Color::hex(0xB8200A)};
inline constexpr Color emberGlow = Color::hex(0xFFD166);  // lava in the cracks
inline constexpr Color frostKinds[] = {Color::hex(0xD2F7FF), Color::hex(0x7FE7FF), Color::hex(0x3AB4F2), Color::hex(0x1F68D6)};
inline constexpr Color frostGlow = Color::hex(0xF2FDFF);  // ice facets
inline constexpr Color toxicKinds[] = {Color::hex(0xDDFF85), toxic, Color::hex(0x62A80E), Color::hex(0x2F7A1F)};
inline constexpr Color toxicGlow = Color::hex(0xEEFF5C);  // bubbling ooze
inline constexpr Color voidKinds[] = {Color::hex(0xCFB3FF), voidRock, Color::hex(0x6530B8), Color::hex(0x3E1A87)};
inline constexpr Color voidGlow = Color::hex(0xE9D9FF);   // sparks in the dark core
inline constexpr Color goldKinds[] = {Color::hex(0xFFF1A0), Color::hex(0xFADB14), Color::hex(0xD49F06), Color::hex(0x9A6700)};
inline constexpr Color goldGlow = Color::hex(0xFFFBE6);   // glints
}  // namespace Skin

// ------------------------------------------------------------------ the arsenal

namespace Arsenal {
inline constexpr Color beam = Color::hex(0xB026FF);       // the HexaCannon's violet
inline constexpr Color beamSpark = Color::hex(0xE2B5FF);
inline constexpr Color metal = Color::hex(0x6B7A99);
inline constexpr Color turretBase = Color::hex(0x1A2140);
inline constexpr Color turretHead = Color::hex(0x2A3358);
inline constexpr Color stand = Color::hex(0x232C4D);
inline constexpr Color barrel = Color::hex(0x3A4670);     // the cannon's barrel, the satellite's tubes
inline constexpr Color silver = Color::hex(0xC9D3E0);     // the satellite's body, bright rims
inline constexpr Color solarRim = Color::hex(0x8FB0FF);
inline constexpr Color bombShell = Color::hex(0x2A1140);
inline constexpr Color bombTube = Color::hex(0x3A1D55);
inline constexpr Color bombArmed = Color::hex(0xFF7AD9);  // the BOMB button while a touch is awaited
inline constexpr Color flame = Color::hex(0xFF9A3C);
inline constexpr Color missileSmoke = Color::hex(0xFFD08A);
inline constexpr Color emp = Color::hex(0x5CE1FF);
inline constexpr Color beaconGlow{1, 0.23f, 0.23f, 0.7f};  // the tutorial satellite's beacon
}  // namespace Arsenal

// ------------------------------------------------------------------ boss 1, the saucer

namespace Boss1 {
inline constexpr Color hull = Color::hex(0x4B5470);
inline constexpr Color hullDark = Color::hex(0x262B3E);
inline constexpr Color panelLine = Color::hex(0x2E3550);
inline constexpr Color laser = Color::hex(0x39FF14);
inline constexpr Color laserHeat{1, 1, 0.8f, 0.8f};      // where the beam burns the planet
inline constexpr Color laserSparksEnd{1, 0.8f, 0.3f, 0};
}  // namespace Boss1

// ------------------------------------------------------------------ boss 2, the crystal station

namespace Boss2 {
inline constexpr Color hull = Color::hex(0x2B2F6E);       // the crystal's faces
inline constexpr Color hullDark = Color::hex(0x161A45);
inline constexpr Color facet = Color::hex(0x7C8BFF);      // the edges between faces
inline constexpr Color rim = Color::hex(0xB9F3FF);
inline constexpr Color glow = Color::hex(0x6A5CFF);
inline constexpr Color pull = Color::hex(0x5CC8FF);       // the pulling ring
inline constexpr Color shard = Color::hex(0x9FB4FF);
inline constexpr Color blast = Color::hex(0xCFE8FF);
}  // namespace Boss2

// ------------------------------------------------------------------ boss 3, the tumbling block

namespace Boss3 {
inline constexpr Color plate = Color::hex(0x2B2440);      // the faces of the block
inline constexpr Color plateDark = Color::hex(0x17132A);  // their insets, the pieces' undersides
inline constexpr Color panelLine = Color::hex(0x463B66);
inline constexpr Color seam = Color::hex(0xFF8A2A);       // the molten edges
inline constexpr Color core = Color::hex(0xFFC14D);       // the cores on the faces
inline constexpr Color sphere = Color::hex(0xFF6A1A);     // the spheres it launches
inline constexpr Color sphereCore = Color::hex(0xFFF1C2);
inline constexpr Color sphereRim = Color::hex(0xFFD27F);
}  // namespace Boss3

// ------------------------------------------------------------------ Callisto's shooters

// Drones and capsules: dark gunmetal hulls with a hot amber eye, and the
// enemies' green lasers.
namespace Shooter {
inline constexpr Color hull = Color::hex(0x2A303C);
inline constexpr Color plate = Color::hex(0x4B5363);
inline constexpr Color plateLit = Color::hex(0x8C96A8);
inline constexpr Color rim = Color::hex(0xB8C2D4);
inline constexpr Color panelLine = Color::hex(0x1A1E26);
inline constexpr Color barrel = Color::hex(0x5E6778);
inline constexpr Color eye = Color::hex(0xFFB020);        // the drone's sensor
inline constexpr Color eyeGlow = Color::hex(0xFF7A1A);
inline constexpr Color cockpit = Color::hex(0x39FF14);    // the capsule's green canopy
inline constexpr Color thruster = Color::hex(0x5CE1FF);
inline constexpr Color laser = Color::hex(0x39FF14);      // the lasers of enemies
inline constexpr Color laserCore = Color::hex(0xE6FFD9);
inline constexpr Color fire = Color::hex(0xFFB347);
}  // namespace Shooter

// ------------------------------------------------------------------ boss 4, the battery of Callisto

namespace Boss4 {
inline constexpr Color hull = Color::hex(0x3A3F52);       // the rail and the housings
inline constexpr Color hullDark = Color::hex(0x1E212D);   // insets, the barrels, the hangers
inline constexpr Color panelLine = Color::hex(0x565E78);
inline constexpr Color trim = Color::hex(0xC9A15A);       // brass edges, after Jupiter's bands
inline constexpr Color trimDark = Color::hex(0x7A5A2E);
inline constexpr Color laser = Color::hex(0x39FF14);      // its shots, the enemies' green
inline constexpr Color laserCore = Color::hex(0xE8FFD9);
inline constexpr Color emp = Color::hex(0x5CE1FF);        // the charge, as the shield's EMP burst
inline constexpr Color empCore = Color::hex(0xE6FBFF);
inline constexpr Color empShell = Color::hex(0x14304A);
inline constexpr Color socket = Color::hex(0x0B0D14);     // behind the status light
}  // namespace Boss4

// ------------------------------------------------------------------ boss 6, the warship of Gliese 581d

namespace Boss6 {
inline constexpr Color hull = Color::hex(0x2E2433);       // dark plates lit by the red dwarf
inline constexpr Color hullLit = Color::hex(0x4A3A52);
inline constexpr Color hullDark = Color::hex(0x17111B);   // insets, the gatling's barrels
inline constexpr Color panelLine = Color::hex(0x5E4A66);
inline constexpr Color trim = Color::hex(0xE0603C);       // ember edges, after Gliese 581's light
inline constexpr Color trimDark = Color::hex(0x8A2E1E);
inline constexpr Color glass = Color::hex(0x7FFFE1);      // the cabin, the world's teal
inline constexpr Color glassDark = Color::hex(0x0E3B3A);
inline constexpr Color engine = Color::hex(0xFF9A5A);
inline constexpr Color laser = Color::hex(0x39FF14);      // its shots, the enemies' green
inline constexpr Color socket = Color::hex(0x0B080D);     // behind the status light and the emblem
}  // namespace Boss6

// ------------------------------------------------------------------ boss 5, the gunship of Kepler-186f

namespace Boss5 {
inline constexpr Color hull = Color::hex(0x424A5E);       // the gunship's hull and the gun housings
inline constexpr Color hullDark = Color::hex(0x1D212E);   // insets, barrels, the keel
inline constexpr Color panelLine = Color::hex(0x646E88);
inline constexpr Color trim = Color::hex(0xC9A7FF);       // lilac edges, after Kepler-186f's sky
inline constexpr Color trimDark = Color::hex(0x6B3FA0);
inline constexpr Color engine = Color::hex(0xFF7A45);     // the engines' glow and the gatlings' heat
inline constexpr Color barrel = Color::hex(0x8A93A8);     // a gatling barrel turned to the light
inline constexpr Color shadow = Color::hex(0x000000);
inline constexpr Color socket = Color::hex(0x0B0D14);     // behind the status light
}  // namespace Boss5

// ------------------------------------------------------------------ explosions and sparks

namespace Blast {
inline constexpr Color fire = Color::hex(0xFFB347);       // a weapon kill; a missile's trail in the story
inline constexpr Color moonDust = Color::hex(0xC9D2DD);
inline constexpr Color impact = Color::hex(0xFF5A3C);     // an attacker reaching the planet
inline constexpr Color debris = Color::hex(0xFFD27F);
inline constexpr Color flames = Color::hex(0xFF6A2B);
inline constexpr Color shockwave = Color::hex(0xFFE6B0);
inline constexpr Color shockwaveGlow = Color::hex(0xFFB04D);
inline constexpr Color tapSpark{1, 0.96f, 0.82f, 1};
inline constexpr Color demoSpark{1, 0.97f, 0.85f, 1};
inline constexpr Color flameEnd{1, 0.4f, 0.2f, 0};         // a flame cools as it fades
inline constexpr Color pixelsMid{0.8f, 0.8f, 0.8f, 0.9f};  // rock pixels darken as they fade
inline constexpr Color pixelsEnd{0.5f, 0.5f, 0.5f, 0};
}  // namespace Blast

// ------------------------------------------------------------------ the story pictures

namespace Story {
inline constexpr Color guardianHull = Color::hex(0x1A2030);
inline constexpr Color coreGlint{1, 0.9f, 0.9f, 1};
inline constexpr Color showcaseTurret = Color::hex(0x2A3142);
inline constexpr Color tapFlash = Color::hex(0xFFE7A0);
inline constexpr Color cracks = Color::hex(0xFFB020);      // fire across a lost planet
inline constexpr Color hand = Color::hex(0xFFD8B0);        // the tutorial's pointing finger
inline constexpr Color handRim = Color::hex(0x8A5A3C);
inline constexpr Color pictureBack{0.06f, 0.09f, 0.19f, 0.85f};
}  // namespace Story

// The accents of the house ads, one a creative.
namespace Ads {
inline constexpr Color cannon = Color::bytes(0, 119, 241);
inline constexpr Color worlds = Color::bytes(215, 3, 143);
inline constexpr Color blackHole = Color::bytes(126, 64, 255);
inline constexpr Color factories = Color::bytes(255, 170, 0);
inline constexpr Color shield = Color::bytes(230, 40, 40);
}  // namespace Ads

}  // namespace Palette

// Reference text sizes at 1080 x 1920.
struct TextSize {
    static constexpr float title = 96;
    static constexpr float button = 56;
    static constexpr float body = 44;
    static constexpr float small = 34;
};
