#pragma once
// The menus' button handler: scene changes (home, play, the first-launch tutorial), the exit dialog
// on the back key, the two-player switch, the end-of-run counters and the coin-doubling panel, the
// revival that reloads the run where it stopped, the rating and credits panels, the code panel, the
// achievements and leaderboard screens, and the links to the store page and to Instagram.
//
// Its operations are bound to the buttons of the home and run scenes; setCounter is called at the
// end of a run.

#include <functional>
#include <string>
#include <string_view>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Vector.h"

namespace gloom {

class Animation;
class SceneObject;
class Text;
class UiImage;

class ButtonManager : public Component {
public:
    // One line of the run's resume snapshot for an object of a kind ("c", "x", "ch", "j", "b") at a
    // position, ended by its line feed. The scene builder gives the climb's one writer of those lines.
    using SnapshotLineWriter = std::function<std::string(std::string_view kind, Vec3 position)>;

    // "Multi" on a fresh profile: the run plays alone until the switch is pressed, and the switch says so.
    static constexpr int kMultiDefault = 0;
    static constexpr Color kMultiplayerOn{0x00 / 255.0f, 0xF4 / 255.0f, 0xFF / 255.0f, 1};   // "#00F4FF"
    static constexpr Color kMultiplayerOff{0xFF / 255.0f, 0x00 / 255.0f, 0x59 / 255.0f, 1};  // "#FF0059"

    Ref<SceneObject> playerManager;   // the run's player; its position is copied into `pos` every frame
    Vec3 pos;                         // the player's last known position
    Ref<SceneObject> audio;           // sound sources; the second one is the exit dialog's closing sound
    Ref<Animation> exit;              // the exit dialog ("DialogTransition")
    Ref<Text> multiText;              // the two-player switch's label
    Ref<UiImage> buttonMultiplayer;   // the two-player switch; its colour follows the mode
    Ref<SceneObject> code;            // the code-entry panel
    Ref<Text> text;                   // the result panel's height label
    Ref<Text> doubleCoinText;         // the coin-doubling offer's label
    Ref<Animation> animation;         // the coin-doubling panel ("DoubleCoinTransition")
    Ref<SceneObject> more;            // the credits panel of the home screen
    Ref<SceneObject> rate;            // the rating question
    Ref<SceneObject> rateStep2;       // the rating question's second step
    Ref<SceneObject> continueButton;  // the result panel's revival that reloads the run; shown while a heart can pay
    std::string lastRun;              // the tally of the run that just ended (RunTally text), carried by resetLife
    SnapshotLineWriter snapshotLine;

    void start() override;
    void update() override;

    void Home();
    // Opens the loading screen, which loads the run (or the first tutorial) in the background.
    void Play();
    void openTutorial();
    void doYouWantToExit();
    void quitExit();
    void closeExit();
    // Reads "Multi" (default kMultiDefault); with `change` it stores the other mode. Shows the mode now
    // stored.
    void multiplayer(bool change);
    // Called at the end of a run with its coins and its height in km.
    void setCounter(int aCoin, float aHeight);
    void doubleCoin();
    void close();
    void openCode();
    // The achievements and the leaderboard screens, signing in first when needed.
    void openQuests();
    void open();
    void bad();
    void discard();
    void good();
    void rateUs();
    void openCredit();
    void closeCredit();
    // Spends a stored heart, records the scene's coins, explosions, chests, jump tracks and bricks, the
    // player's height (never below 0) and the run's tally, all in one transaction, and reloads the run,
    // which puts them back and counts on. Without a heart to spend it does nothing.
    void resetLife();
    void openInsta(const std::string& user);
};

}  // namespace gloom
