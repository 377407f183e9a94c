#pragma once
// The start-up flow. In the start-up scene it hands over to the home scene "scene 1". In the home
// scene it plays the intro on the first visit after start-up (skips it on every later return),
// refreshes the counters and the previews of the chosen player, explosion and environment, starts the
// floating items, and switches between the home panel and the tabbed shop. In both scenes it sets the
// time scale to 1.3 and asks for the remote quest file; the home hands a downloaded file to the home
// screen, which merges it into the stored quest book.

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/services/HttpClient.h"

namespace gloom {

class Animation;
class AudioSource;
class UiImage;

class SplashManager : public Component {
public:
    static constexpr const char* SCENE = "scene 1";
    static constexpr const char* SPLASH = "Splash";

    // What the flow needs from the home screen's shop (the shop's TabManager implements it).
    class Home {
    public:
        virtual ~Home() = default;
        virtual void updateCounters() = 0;
        virtual void snap() = 0;
        virtual void snapTo(int index) = 0;
        virtual void setInitialTab(int tab) = 0;
        // The preview of item `index` of kind 0 explosions, 1 environments, 2 players.
        virtual SpriteRef previewSprite(int kind, int index) const = 0;
        // The body of the downloaded quest file, as it came.
        virtual void applyQuestFile(const std::string&) {}
    };

    // The quest records of the file's shape (the quest book reads and applies the file itself).
    struct Quest {
        std::string title, subtitle;
        int quantity = 0, type = 0, typeObj = 0;
        float obj = 0;
        bool completed = false;
    };
    struct Quests {
        std::vector<Quest> kiva;
    };

    Ref<AudioSource> openingSound;
    Ref<AudioSource> source;
    Ref<Component> tabManager;  // a component that is also a Home
    Ref<SceneObject> tabHome;
    Ref<SceneObject> audio;
    Ref<UiImage> environmentImage, playerImage, effectImage;
    std::vector<Ref<SceneObject>> playersIntro;
    Ref<SceneObject> homepanel;
    Ref<SceneObject> wave1, wave2, wave3;
    Ref<SceneObject> sorry;
    Ref<Animation> transition;
    std::string json;  // a quest text among the resources, read but not used
    Quests data;

    void start() override;
    void update() override;
    void onDestroy() override;

    void changeSet(int i);
    void closeChangeSet();
    void transitionPlay();
    void transitionPlay1();
    void activeAnimation();
    void signUp();

    // Puts the clips "Float" of the objects tagged "ItemFloating" 0.6 s apart and plays them.
    static void startFloating(Scene& scene);

private:
    Routine getQuestsFromWWW();
    Routine waitForOpening();
    Routine waitForDestroy();
    Home* home() const;
    void refreshPreviews();
    void destroyIntro();
    void playAudio();
    void questsAnswered(const HttpResponse& response);

    RequestId questsRequest_ = 0;
    bool questsDone_ = false;
    HttpResponse questsResponse_;
};

}  // namespace gloom
