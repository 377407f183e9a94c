#pragma once
// The rating form: "ratingForm" (always active, carries Stars) holding the panel "go" (hidden until
// opened): five star buttons "star1" .. "star5" that choose the count (lit up to the chosen one), the
// comment field "input", the line "status" that tells what became of a send, "sendButton" and
// "closeButton".

namespace gloom {

class MenuKit;
class SceneObject;
class Stars;

Stars& addRatingPanel(MenuKit& kit, SceneObject& parent);

}  // namespace gloom
