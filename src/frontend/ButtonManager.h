#pragma once
// The menus' button handler. For now it carries the end-of-run counters only: the run's height in km
// on the result panel and the label of the coin-doubling offer.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class Text;

class ButtonManager : public Component {
public:
    Ref<Text> text;            // the result panel's height label
    Ref<Text> doubleCoinText;  // the coin-doubling offer's label

    // Called at the end of a run with its coins and its height in km.
    void setCounter(int aCoin, float aHeight);
};

}  // namespace gloom
