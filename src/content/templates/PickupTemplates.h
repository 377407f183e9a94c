#pragma once
// The pickups, the run core's own hazards and the run's small effects, registered as templates that
// the rows and the run copy by path:
//   "Pickups/Coin" (tag "Coin"), "Pickups/Explosion" ("Explosion")  pulled in by the magnets
//   "Pickups/Key" ("Key"), "Pickups/Chest" ("Chest")
//   "Pickups/Shield" ("Shield"), "Pickups/Magnet" ("Magnet"), "Pickups/CoinMagnet" ("CoinMagnet"),
//   "Pickups/Dark" ("Dark"), "Pickups/BigWin" ("BigWin"), "Pickups/GlitchGlass" ("GlitchGlass")
//   "Pickups/JumpTrack" ("JumpTrack")  a springy pad that throws the blob up while it overlaps
//   "Hazards/Plasma" ("Plasma"), "Hazards/DeadlyBrick" ("BrickDeath"), "Hazards/Finish" ("Finish"),
//   "Hazards/BigGhost" ("BigGhost", its angry eyes flickering by an EyeManager), "Hazards/Hole" ("Hole")
//   "Effects/CoinTaken", "Effects/ExplosionTaken", "Effects/ExplosionsX"  bursts that remove themselves
//   "Effects/TextInGame"  a floating world text (the taunt) that rises, fades and goes
//   "Tap/0" .. "Tap/7"  the tap effects, one per explosion style of the shop: a burst and a ring
//                       "ring" that widens where the finger landed and fades
// Every pickup and hazard has a trigger collider (the blob's contact handler acts on its tag) and a
// look from the sprites "Items/..." and "Hazards/...", taken when a copy is made; a missing sprite
// leaves the look undrawn. Pickups breathe gently so they read as collectable.

namespace gloom {

class ResourceStore;

// The number of tap effects ("Tap/0" ..).
inline constexpr int kTapEffectCount = 8;
// The tap ring: world units across at its start and end, and seconds it shows (scaled time).
inline constexpr float kTapRingStart = 0.15f;
inline constexpr float kTapRingEnd = 1.1f;
inline constexpr float kTapRingSeconds = 0.4f;

void registerPickupTemplates(ResourceStore& resources);

}  // namespace gloom
