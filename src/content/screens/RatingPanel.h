#pragma once
// The rating form: "ratingForm" (always active, carries Stars) holding the panel "go" (hidden until
// opened): five star buttons "star1" .. "star5" that send their count at once, the comment field
// "input", "sendButton" and "closeButton".

namespace gloom {

class MenuKit;
class SceneObject;
class Stars;

Stars& addRatingPanel(MenuKit& kit, SceneObject& parent);

}  // namespace gloom
