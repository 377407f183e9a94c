#pragma once
// The run's environment, on the main camera: when it starts it reads the environment colour file for
// the stored environment "Lvl", colours the background gradient, attaches the environment's camera
// element, switches its darkness and player elements, and while the run goes on copies background,
// core, side and height-marker elements ahead of the player, one background step every `distance`
// units of height. In two-player mode each camera has one and only the higher camera makes steps.

#include <array>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Template.h"
#include "platform/object/Vector.h"
#include "platform/render/Material.h"

namespace gloom {

class BgManager : public Component {
public:
    static constexpr const char* topColor = "_ColorTop";
    static constexpr const char* midColor = "_ColorMid";
    static constexpr const char* botColor = "_ColorBot";

    Ref<SceneObject> player;   // whose height drives the background steps
    Ref<SceneObject> other;    // the other player's camera in two-player mode
    MaterialRef bg;            // the background gradient's material
    std::string bgColorsText;  // the environment colour file

    // Per environment (by index); an empty entry, or none at that index, means no such object.
    std::vector<Template> cameraElements;
    std::vector<Ref<SceneObject>> darknessElement;
    std::vector<Ref<SceneObject>> playerElement;
    std::vector<Template> elementsBg;
    std::vector<Template> core;
    std::vector<Template> sidecore;
    std::vector<Template> kmIndicator;

    // Read from the colour file when the component starts.
    std::array<Color, 3> bgColors{Color::clear(), Color::clear(), Color::clear()};
    std::array<Color, 2> cubeSwitch{Color::clear(), Color::clear()};  // [0] colours every brick
    int distance = 0;
    bool differentBrick = false;
    int index = 0;
    std::vector<float> ys;  // step heights already handled in this run

    void start() override;
    void update() override;

    // Copies the environment's background element at y, y + distance and y - distance.
    void addBg(float y);
    // The darkness pickup's late call; the environment does nothing with it.
    void switchDark();

    // Whether the stored environment has a background element to copy.
    bool hasBackgroundElement() const;

private:
    void backgroundStep();
    int storedIndex() const;
};

}  // namespace gloom
