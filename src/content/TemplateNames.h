#pragma once
// The names of the templates the scene catalogue registers, as level data,
// scenes, components and tests spawn them: the one place each name is written.
namespace templates {

// ------------------------------------------------------------------ combat
// The four asteroid kinds, named after their classes.
inline constexpr const char* GreenAsteroid = "AsteroideVerdeS";
inline constexpr const char* YellowAsteroid = "AsteroideAmarilloS";
inline constexpr const char* OrangeAsteroid = "AsteroideNaranjaS";
inline constexpr const char* RedAsteroid = "AsteroideRojoS";
inline constexpr const char* TapSpark = "TapSpark";
inline constexpr const char* AsteroidExplosion = "AsteroidExplosion";  // a beam kill
inline constexpr const char* MoonBurst = "AsteroidPum";                // a moon kill
inline constexpr const char* ExplosionSound = "ExplosionSound";        // weapon kills
inline constexpr const char* PlanetImpact = "PlanetImpact";            // an attacker reached the planet
inline constexpr const char* PlanetExplosion = "EarthExplosion";
inline constexpr const char* RepairSparkle = "HeeruParticles";
// The pixels an asteroid kind leaves when taps destroy it, by AsteroidColour.
inline constexpr const char* AsteroidRemains[] = {"PixelesVerde", "PixelesAmarillo", "PixelesNaranja", "PixelesRojo"};
// The four kinds in the look of each skin slot (CLASSIC, EMBER, FROST, TOXIC,
// VOID, GOLD): slot 0 is the kinds' own templates, the others add the skin's
// name; by slot, then by AsteroidColour. Their remains likewise.
inline constexpr const char* AsteroidBySkin[][4] = {
    {GreenAsteroid, YellowAsteroid, OrangeAsteroid, RedAsteroid},
    {"AsteroideVerdeSEmber", "AsteroideAmarilloSEmber", "AsteroideNaranjaSEmber", "AsteroideRojoSEmber"},
    {"AsteroideVerdeSFrost", "AsteroideAmarilloSFrost", "AsteroideNaranjaSFrost", "AsteroideRojoSFrost"},
    {"AsteroideVerdeSToxic", "AsteroideAmarilloSToxic", "AsteroideNaranjaSToxic", "AsteroideRojoSToxic"},
    {"AsteroideVerdeSVoid", "AsteroideAmarilloSVoid", "AsteroideNaranjaSVoid", "AsteroideRojoSVoid"},
    {"AsteroideVerdeSGold", "AsteroideAmarilloSGold", "AsteroideNaranjaSGold", "AsteroideRojoSGold"},
};
inline constexpr const char* AsteroidRemainsBySkin[][4] = {
    {AsteroidRemains[0], AsteroidRemains[1], AsteroidRemains[2], AsteroidRemains[3]},
    {"PixelesVerdeEmber", "PixelesAmarilloEmber", "PixelesNaranjaEmber", "PixelesRojoEmber"},
    {"PixelesVerdeFrost", "PixelesAmarilloFrost", "PixelesNaranjaFrost", "PixelesRojoFrost"},
    {"PixelesVerdeToxic", "PixelesAmarilloToxic", "PixelesNaranjaToxic", "PixelesRojoToxic"},
    {"PixelesVerdeVoid", "PixelesAmarilloVoid", "PixelesNaranjaVoid", "PixelesRojoVoid"},
    {"PixelesVerdeGold", "PixelesAmarilloGold", "PixelesNaranjaGold", "PixelesRojoGold"},
};

// Debris and diamonds, named after their classes' pieces.
inline constexpr const char* BigDebris = "EscombroBig";
inline constexpr const char* SmallDebris = "EscombroSmall";
inline constexpr const char* Diamond = "Diamond";

// ------------------------------------------------------------------ debris and diamonds
inline constexpr const char* DebrisMetal = "MetalParticles";        // small debris destroyed by taps
inline constexpr const char* DebrisSplit = "EscombroSplit";          // big debris breaking in two
inline constexpr const char* DebrisExplosion = "EscombroExplosion";  // a beam kill
inline constexpr const char* DiamondShards = "DiamondTriangles";     // a diamond destroyed by its health
inline constexpr const char* DiamondExplosion = "DiamondExplosion";  // a beam kill

// ------------------------------------------------------------------ the arsenal
inline constexpr const char* Beam = "HexaCannonBeam";
inline constexpr const char* BeamCollider = "HexaCannonBeamCollider";
inline constexpr const char* Muzzle = "HexaCannonMuzzle";
inline constexpr const char* Crosshair = "Crosshair";
inline constexpr const char* Missile = "Missile";
inline constexpr const char* MissileExplosion = "MissileExplosion";
inline constexpr const char* MissileExplosionSound = "MissileExplosionSound";
inline constexpr const char* HexaBomb = "HexaBomb";
inline constexpr const char* HexaBombTarget = "HexaBombTarget";
inline constexpr const char* LaunchSound = "HexaBombLaunchSound";
inline constexpr const char* BlackHole = "BlackHole";
inline constexpr const char* BlackHoleSound = "BlackHoleSound";
inline constexpr const char* Shield = "Shield";
inline constexpr const char* ShieldBurst = "ShieldBurst";
inline constexpr const char* EmpBurst = "ShieldEmpBurst";
inline constexpr const char* EmpSound = "ShieldEmpSound";

// ------------------------------------------------------------------ boss 1, the saucer
inline constexpr const char* Boss1 = "Boss1";
inline constexpr const char* Boss1ChargeParticles = "Boss1ChargeParticles";
inline constexpr const char* Boss1Laser = "Boss1Laser";
inline constexpr const char* Boss1LaserCollider = "Boss1LaserCollider";
inline constexpr const char* Boss1ImpactParticles = "Boss1ImpactParticles";
inline constexpr const char* Boss1LaserSound = "Boss1LaserSound";
inline constexpr const char* Boss1Explosion = "Boss1Explosion";
inline constexpr const char* Boss1Wreck = "Boss1Wreck";
inline constexpr const char* Boss1EscapePod = "Boss1EscapePod";
// Every boss shows these where the HexaCannon beam strikes it.
inline constexpr const char* BossHitParticles = "BossHitParticles";

// ------------------------------------------------------------------ boss 2, the crystal station
inline constexpr const char* Boss2 = "Boss2";
inline constexpr const char* Boss2HitPart = "Boss2Col";
inline constexpr const char* Boss2Ring = "Boss2Externo";
inline constexpr const char* Boss2Fragments = "Boss2TetFrag";
inline constexpr const char* Boss2Explosion = "Boss2DestroyedParticles";
inline constexpr const char* Boss2TurnSound = "Boss2RotarS";

// ------------------------------------------------------------------ boss 3, the tumbling block
inline constexpr const char* Boss3Sphere = "Boss3Esfera";
inline constexpr const char* Boss3SphereBurst = "Boss3EsferaExplosion";  // a sphere the beam destroyed
inline constexpr const char* Boss3Explosion = "Boss3Explosion";

// ------------------------------------------------------------------ Callisto's shooters
// The drone and the capsule, named after their classes, and the small lasers
// they fire (a boss may fire the same shot).
inline constexpr const char* CallistoDrone = "DroneCallisto";
inline constexpr const char* Capsule = "Capsule";
inline constexpr const char* CallistoDroneLaser = "LaserDroneCallisto";
inline constexpr const char* GreenCapsuleLaser = "LaserVerdeCapsule";
inline constexpr const char* SmallLaserSound = "LaserCallistoSound";          // one shot
inline constexpr const char* SmallLaserImpact = "LasercitoParts";             // the drone's laser on the planet
inline constexpr const char* GreenLaserImpact = "LasercitoVerdeParts";        // the capsule's laser on the planet
inline constexpr const char* SmallLaserImpactSound = "LaserCallistoImpactSound";
inline constexpr const char* SmallLaserBurst = "LasercitoPumParts";           // a laser on a shield
inline constexpr const char* DroneWreck = "DroneExplosionParts";
inline constexpr const char* DroneExplosion = "DroneCallistoExplosion";      // carries its own sound
inline constexpr const char* CapsuleWreck = "CapsuleExplosionParts";
inline constexpr const char* CapsuleExplosion = "CapsuleExplosion";          // carries its own sound

// ------------------------------------------------------------------ boss 4, the battery, and its EMP charge
inline constexpr const char* BossCallistoLaser = "BossCallistoLaser";
inline constexpr const char* BossCallistoLaserSound = "BossCallistoLaserSound";
inline constexpr const char* Boss4EMP = "Boss4EMP";                           // launched by the spawner too
inline constexpr const char* Boss4EMPLaunchSound = "Boss4EMPLaunchSound";
inline constexpr const char* Boss4EMPExplosion = "Boss4EMPExplosion";         // destroyed by taps or the beam
inline constexpr const char* Boss4EMPExplosionSound = "Boss4EMPExplosionSound";
inline constexpr const char* Boss4Explosion = "Boss4Explosion";
inline constexpr const char* Boss4Pieces = "Boss4Pedazos";

// ------------------------------------------------------------------ boss 5, the gunship (it fires boss 4's small laser)
inline constexpr const char* Boss5CannonExplosion = "Boss5CannonExplosion";    // a cannon blowing up at the switch
inline constexpr const char* Boss5CannonExplosionSound = "Boss5CannonExplosionSound";
inline constexpr const char* Boss5GatlingSpinSound = "Boss5GatlingSpinSound";  // the gatlings spinning up
inline constexpr const char* Boss5Explosion = "Boss5Explosion";
inline constexpr const char* Boss5Pieces = "Boss5Pedazos";

// ------------------------------------------------------------------ boss 6, the warship, and its gatling
// Its green shots are the capsules' laser (GreenCapsuleLaser), its charges Boss4EMP.
inline constexpr const char* Boss6TurnSound = "Boss6RotacionSound";
inline constexpr const char* Boss6GatlingSound = "Boss6GatlingSound";
inline constexpr const char* Boss6Explosion = "Boss6Explosion";

// ------------------------------------------------------------------ menus
inline constexpr const char* LeaderboardRow = "LeaderboardRow";

// ------------------------------------------------------------------ the red dwarf
// A coronal mass ejection thrown out by the red dwarf of a Kepler-186f or Gliese 581d sky.
inline constexpr const char* CoronalMass = "MasaCoronaria";

// ------------------------------------------------------------------ the menu asteroid
inline constexpr const char* MenuAsteroid = "MenuAsteroid";

// ------------------------------------------------------------------ house ads
// The pictures the house-ad panel shows, one a creative.
inline constexpr const char* AdArtCannon = "AdArtCannon";
inline constexpr const char* AdArtWorlds = "AdArtWorlds";
inline constexpr const char* AdArtBlackHole = "AdArtBlackHole";
inline constexpr const char* AdArtFactories = "AdArtFactories";
inline constexpr const char* AdArtShield = "AdArtShield";

}  // namespace templates
