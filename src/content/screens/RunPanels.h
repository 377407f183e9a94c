#pragma once
// The run's interface, on canvases of 1080 x 1920 reference units, wired into the player's
// PlayerManager:
//   "canvasUI"       the run's HUD: the height label "heightText" at the top, the life bar "lifeSlider"
//                    with "lifeText" (and the hit pulse "life"), the power-up bar "slider", the ghost-
//                    escape text "thugText" and the pop-up counter of chests and keys ("extraCounter")
//   "countersCanvas" the coin and explosion counters "countersGroup" (UITexts 0 and 1), sliding in with
//                    "countersAnimation" once the intro is over
//   "pauseAnimation" the pause panel (clips "PauseIn", "PauseOut"; sounds 0 pause, 1 resume) with the
//                    force slider "force", its label "forceText", and the buttons "resumeButton" and
//                    "homeButton"
//   "newLife"        the revival offer: the heart button "newLifeNoAd" (label "newLifeText"), the hidden
//                    "newLifeAd" and "discardButton"
//   "gameOverGroup"  the result panel (GameOverManager, ButtonManager): coins, explosions and height
//                    (UITexts 2, 3, 4), the player's look "playerImage", "retryButton" and "menuButton"
//   "bigWin"         the big-win panel (clips "PauseIn", "PauseOut") with its button "bigWinClose"
//   "cameraCanvas", "endCanvas" (with "multiEndText0", "multiEndText1", the home button "endHome" and
//                    a TwoPlayerEnd: a tap or the back key goes home)  the two-player screens
//   "darkInit"       the intro overlay with the intro hint "hint" on its plate "hintPlate" just above
//                    the blob, fading out (a CanvasGroup) as the intro ends
// In the world, on the player: the shield "shieldEffect", the floating life change "dLifeText" and the
// effects "dLife", "sparkles", "exFesta", "thug" and "destroyParticle".

#include "platform/object/Vector.h"

namespace gloom {

// The intro hint's plate, in reference units from the screen's middle: above the blob, below the rows.
inline constexpr Vec2 kIntroHintPlace{0, -200};
inline constexpr Vec2 kIntroHintSize{980, 230};

class PlayerManager;
class Scene;
class SceneObject;
class UiKit;

// Builds every panel and sets the matching fields of `player`; returns the HUD canvas ("canvasUI"),
// on which the superpower button goes.
SceneObject& buildRunPanels(Scene& scene, PlayerManager& player);

// The way out of a two-player end screen: its TwoPlayerEnd, the home button "endHome" in the middle of
// the screen and a hint below it.
void addTwoPlayerHome(UiKit& kit, SceneObject& end);

}  // namespace gloom
