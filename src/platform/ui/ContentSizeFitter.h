#pragma once
// Sizes its own rect to what it holds: the preferred size of its layout (a list that grows with its
// rows) or of its graphic (a label as big as its text), on the axes asked for. Runs in the layout pass
// before the layouts place children, deepest fitters first.

#include "platform/object/Component.h"

namespace gloom {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void awake() override;  // joins the interface's layout pass
    void fit();
};

}  // namespace gloom
