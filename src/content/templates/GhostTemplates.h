#pragma once
// The ghost of the climb, "Hazards/Ghost": the "Hazards/ghost" sprite with two blinking eyes
// "leftEye" and "rightEye" (an EyeBlink on the look over the blink strip "World/eye0" ..), a trigger
// circle on a kinematic body (so that it meets the static finish strips), the deadly tag "BrickDeath"
// and a GhostManager whose change() turns it into a coin or an explosion. Rows copy it by path.

namespace gloom {

class ResourceStore;

void registerGhostTemplates(ResourceStore& resources);

}  // namespace gloom
