#pragma once
// The loading screen: loads the run "gameE0" in the background, or the first tutorial "tutorial" while
// it has not been finished ("Tut" is 0), and shows how far the load has got as a percentage. The
// figure follows the load and never runs ahead of it; it rises at most 100 % in kFastestFill seconds
// of real time, so a quick load is seen filling rather than flashed. The new scene replaces the
// loading screen as soon as the figure shows 100 %.

#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class ProfileStore;
class Text;
struct AsyncLoad;

class LoadingManager : public Component {
public:
    static constexpr const char* kScene = "loading";
    static constexpr float kFastestFill = 0.6f;  // seconds of real time from 0 to 100 %
    // A background load holds at this progress until it may replace the current scene: it is ready.
    static constexpr float kReadyProgress = 0.9f;

    std::vector<Ref<Text>> _texts;  // the first three show the percentage
    float _percent = 0;             // the figure shown, 0..100

    void start() override;
    void update() override;

    // The scene the loading screen leads to: the run once the first tutorial is done, else the tutorial.
    static std::string nextScene(const ProfileStore* profile);

private:
    std::shared_ptr<AsyncLoad> load_;
};

}  // namespace gloom
