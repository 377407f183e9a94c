#pragma once
// The chest screen (object "CanvasChest"): a chest button per unopened chest, up to kChestsShown of
// them (each opening brings the next waiting chest in, so a profile of any number of chests costs a
// few buttons), the count of chests, the 5-key check, the award draw (hearts or coins), the count of
// openings, and the preview pictures of every shop item.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Template.h"
#include "platform/render/Sprite.h"

namespace gloom {

class Animation;
class RectTransform;
class TabManager;
class Text;

class ChestAwardManager : public Component {
public:
    static constexpr const char* KEYS = "Keys";
    static constexpr const char* CHEST = "Chest";
    static constexpr const char* COINS = "Coins";
    static constexpr int kKeysPerChest = 5;
    static constexpr int kChestsShown = 8;  // unopened chest buttons in the list at most

    int numberOfChest = 0;
    Template chestUI;
    Ref<RectTransform> scrollView;
    Ref<SceneObject> audio;
    Ref<Text> coinNumber, heartNumber, keysText;
    Ref<Text> comment;
    Ref<Text> chestCount;  // "12 chests"
    Ref<Text> title, infos;
    Ref<Animation> keys;
    Ref<SceneObject> button;
    Ref<TabManager> tabManager;
    Ref<SceneObject> heartTarget, coinTarget;
    std::vector<SpriteRef> playerSprites, explosionSprites, environmentSprites;

    void active();
    bool checkKeys();
    int getRandomPercentage();
    void chestOpened();
    void close();
    void sound();

    // Refreshes the coin and heart balances shown (after an opening's award).
    void showBalances();

private:
    void addChestButton(bool keepInPlace);
    void showChestCount();

    int waiting_ = 0;  // the unopened chest buttons in the list
};

}  // namespace gloom
