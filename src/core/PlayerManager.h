#pragma once
// The run: one PlayerManager on the player's object (tag "Arm") owns a run from the scene's start to
// game over. It sets the time scale, waits out the intro, turns taps into jumps, raises the darkness,
// keeps the player off the walls, shows the height, keeps life and counters, decides hits, revivals
// and the end of the run, and runs the power-ups and timed effects (magnets, shield, plasma, big win,
// blinking eyes, the reversed-gravity cycle). Every pickup and hazard reaches it through the body's
// contact handler (BodyContacts).
//
// Fields are public: the scene builder configures them and the other run components read them
// (`pause`, `multiplayer`, `first`, `hp`, `counters` ...). Scene references are weak handles that
// read as empty once their target is gone.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Achievements.h"
#include "core/PlayerManagerLinks.h"
#include "core/RunTally.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Template.h"
#include "platform/object/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class Animation;
class AudioSource;
class BgManager;
class ButtonManager;
class Collider2D;
class ExtraCounterManager;
class ParticleSystem;
class ProfileStore;
class PullAndRelease;
class QuestsManager;
class SceneObject;
class Slider;
class SoftBody;
class SpawnManager;
class Text;
class TextMesh;
class UiImage;

class PlayerManager : public Component {
public:
    // The single-player time scale.
    static constexpr float TIME = 1.3f;
    // The two-player time scale.
    static constexpr float MULTIPLAYER_TIME = 1.05f;
    // The time scale of the slow-motion superpower.
    static constexpr float SLOW_MOTION_TIME = 0.5f;
    // Seconds of the intro, during which nothing reacts; also the delay of the counters' entrance.
    static constexpr float COUNTERS_ANIMATION_DELAY = 5.5f;
    // The stored number of hearts.
    static constexpr const char* HEART = "Heart";
    static constexpr const char* ANIMATION_NAME = "PauseTransition";

    // ---- Behaviour switches --------------------------------------------------------------------
    bool moveEverywhere = false;  // free movement: the camera follows x too; the first tap spawns no rows
    bool tutorialB = false;       // tutorial run: no darkness, pull-back, height label or intro delay
    bool dieForRunOut = true;     // the run ends when the explosion counter runs out
    bool verticalScroll = true;   // the height label runs and a new best height is stored
    bool multiplayer = false;     // two-player mode
    bool first = true;            // the first (lower-half) player; the only one in single-player mode

    // ---- Run state -----------------------------------------------------------------------------
    float maxHeight = 0;  // the leaderboard's best in km; -0.01 when signed out
    bool pause = false;   // pause panel, revival offer or big-win panel open
    float maxY = 0;       // highest y reached in this run
    float hp = 1;         // life
    // 0 coins, 1 explosions, 2 keys, 3 chests, 4 unused, 5 magnets, 6 jump tracks.
    std::array<int, 7> counters{0, 20, 0, 0, 0, 0, 0};
    // Pickups collected through coinPoint, explosionPoint and keyPoint (0 coins, 1 explosions, 2 keys).
    std::array<int, 4> countersPartial{0, 0, 0, 0};
    bool counterAnimationState = false;  // the counters' entrance animation has been scheduled
    bool redo = false;                   // the revival paid with a heart has been used
    bool redoAd = false;                 // the second kind of revival has been used or declined
    bool shield = false;
    bool attraction = false;      // explosion magnet
    bool coinAttraction = false;  // coin magnet
    RoutineHandle tempAttraction;
    RoutineHandle tempCoinAttraction;
    RoutineHandle tempShield;
    RoutineHandle tempShield2;
    bool ghostB = false;      // never set; discardNewLife passes it on
    bool slowMotion = false;  // the slow-motion superpower is on: the run's own time scale is 0.5
    int ghostEscapes = 0;     // ghosts slipped past by a hair in this run (thugLife)

    // ---- Links found when the component starts (on the same object) ----------------------------
    Ref<SoftBody> body;
    Ref<SpawnManager> spawnManager;  // set by the run scene's builder (the climb configures it)
    Ref<PullAndRelease> pullAndRelease;
    Template _explosionTapTemplate;  // the tap effect of the stored explosion style

    // ---- Scene-configured references -----------------------------------------------------------
    Ref<BgManager> bgManager;
    Ref<ButtonManager> buttonManager;
    Ref<ExtraCounterManager> extraCounter;
    Ref<SceneObject> darkness;
    Ref<SceneObject> heightBest;  // marker of the player's own best height
    Ref<SceneObject> worldBest;   // marker of the leaderboard's best height
    Ref<SceneObject> saw;         // decoration of player look 7
    Ref<SceneObject> shieldEffect;
    Ref<SceneObject> thugText;
    Ref<ParticleSystem> thug;
    Ref<ParticleSystem> sparkles;
    Ref<ParticleSystem> exFesta;  // best-height celebration
    Ref<ParticleSystem> dLife;    // life change
    Ref<ParticleSystem> destroyParticle;
    Template explosionsX;
    Template explosionTemplate;
    Template coinTemplate;
    Template textInGame;
    Ref<Animation> pauseAnimation;  // clips "PauseIn", "PauseOut"; its object's sounds 0 (pause), 1 (resume)
    Ref<Slider> force;
    Ref<Text> forceText;
    Ref<Text> heightText;
    Ref<Text> lifeText;
    Ref<Slider> lifeSlider;
    Ref<TextMesh> dLifeText;
    Ref<Animation> life;
    std::vector<Ref<Text>> UITexts;  // 0 coins, 1 explosions (live); 2, 3, 4 result texts
    Ref<SceneObject> countersGroup;
    Ref<Animation> countersAnimation;
    Ref<SceneObject> countersCanvas;
    Ref<Slider> slider;  // power-up time bar
    Ref<SceneObject> canvasUI;
    Ref<SceneObject> cameraCanvas;
    Ref<SceneObject> endCanvas;
    Ref<SceneObject> gameOverGroup;
    Ref<SceneObject> resultDimmer;  // dims the level behind the result panel
    Ref<SceneObject> newBest;       // the result panel's celebration of a new best height
    Ref<SceneObject> newLife;
    Ref<SceneObject> newLifeAd;
    Ref<SceneObject> newLifeNoAd;
    Ref<Text> newLifeText;
    std::vector<Ref<Text>> multiEndText;                     // 0 this player's result word, 1 the other's
    std::string winnerWord = "Winner", loserWord = "Loser";  // in the player's language
    Ref<UiImage> playerImage;                                // the result picture of the player's look
    Ref<SceneObject> darkInit;
    Ref<SceneObject> reverse;  // the reversed-gravity indicator
    Ref<SceneObject> bigWin;   // with an Animation: clips "PauseIn", "PauseOut"

    // Fields that no step of the run reads.
    Ref<QuestsManager> quests;
    Ref<SceneObject> rate;
    Ref<SceneObject> share;
    Ref<SceneObject> multiEnd;
    Ref<Text> causeOfDeath;
    Ref<Text> reverseText;
    Ref<SceneObject> flash;
    std::string gameId;
    std::string reward = "rewardedVideo";

    // ---- Lifecycle -----------------------------------------------------------------------------
    void start() override;
    void update() override;
    // Particles of an effect on the player's own object touched something: a deadly hit.
    void onParticleTrigger() override;

    // ---- Run loop ------------------------------------------------------------------------------
    void callPauseTrigger(bool state);  // open (true) or close (false) the pause panel
    void emulateClick(Vec2 tapPos);     // act exactly as a tap at this screen point
    void forceSliderValueChange();      // refreshes forceText
    void Imprecation();                 // one chance in 80 of a taunt above the player
    // A tap of this frame for this player (the screen split in two-player mode).
    bool checkForTap(Vec2& p);

    // ---- Life and counters ---------------------------------------------------------------------
    void increasePoint(int i, int amount);
    void modifyLife(float dhp);
    void loseLife();
    void coinPoint(Vec3 pos);
    void explosionPoint(Vec3 pos);
    void keyPoint(Vec3 pos);
    void lose10Explosion();
    void callExtraCounter(int i);  // 0 chest, 1 key
    ParticleSystem* getDestroyParticle() const;

    // ---- Game over and revival -----------------------------------------------------------------
    // ghost: a hazard hit (false: a fall); oneShot: ends the run whatever the life left.
    void gameOver(bool ghost, bool oneShot);
    void getNewLife(bool ad);
    void discardNewLife();
    void timeReset();

    // ---- Power-ups and timed effects -----------------------------------------------------------
    void setAttraction();
    void setCoinAttraction();
    void setShield();
    void plasma(Collider2D& coll);
    void openBigWin();
    void closeBigWin();
    void switchDark();
    void thugLife();
    void startSparkle();
    Routine eyes();
    Routine changeGravityUp();
    Routine changeGravityDown();

    // The calls into the menus, the climb and the word table: the engine's, or the plain fallbacks.
    PlayerManagerLinks& links() const;

    // The time scale of this run when it is not paused: 1.3, or 1.05 in two-player mode, or 0.5 during
    // the slow-motion superpower.
    float runTimeScale() const;
    // Whether a panel holds the run still: the pause panel, the big-win panel or the revival offer.
    bool heldByPanel() const { return pausePanelOpen_ || bigWinOpen_ || revivalOffered_; }
    // Sets the run's own time scale, unless a panel holds the run still (it then stays at 0 and the
    // panel's closing sets the run's scale).
    void restoreTimeScale();
    // The run's height for its result and the best height: the highest y reached (the player's y now
    // included), never below 0.
    float runHeight() const;
    // What the run has counted so far (for the revival that reloads the run scene), and taking up a
    // run where such a tally left off.
    RunTally tally();
    void resume(const RunTally& earlier);
    // The stored key of a tally waiting for the reloaded run.
    static constexpr const char* TEMP_RUN = "TempRun";
    // Whether the run has ended, and whether a revival is on offer now (for reports and tests).
    bool ended() const { return ended_; }
    bool revivalOffered() const { return revivalOffered_; }

private:
    void tapSteps(Vec2 screenPoint);
    void spawnTapEffect(Vec2 screenPoint);
    void applyPlayerLook();
    void celebrateBestHeight();
    void endSinglePlayerRun();
    void endTwoPlayerRun();
    // Adds the run's coins, keys and chests (and the totals kept across runs) to the profile.
    void bankPickups(ProfileStore& profile);
    // The leaderboard's top score in km (-0.01 when signed out), answered once.
    void askTopScore(std::function<void(float)> answer);
    void reportAchievement(const std::string& id, double progress);
    // Reports every achievement counting `measure` at `count`; with `atTargetsOnly`, only when the
    // count has just reached one of their targets.
    void reportAchievements(AchievementMeasure measure, long long count, bool atTargetsOnly);
    Routine waitScaled(float seconds);
    Routine shieldBlink();
    Routine plasmaCooldown(Ref<Collider2D> coll);
    Routine darkSwitchLater();
    void playPauseSound(int index);
    void setEyes(int spriteIndex);

    mutable PlayerManagerLinks fallbackLinks_;
    bool ended_ = false;
    bool revivalOffered_ = false;
    bool pausePanelOpen_ = false;
    bool bigWinOpen_ = false;
    // From the part of the run before a reloading revival: pickups put out then, and what the
    // profile already holds of the run (coins, keys, chests, ghosts escaped).
    std::array<int, 2> earlierSpawned_{0, 0};
    std::array<int, 4> banked_{0, 0, 0, 0};
};

}  // namespace gloom
