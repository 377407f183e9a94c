/*
 * Builds the rating form and connects its widgets to a Stars component, which does the work behind
 * them. A star passes its number to Stars::star, and the send and close buttons call submit and
 * close. The listeners test a Ref to Stars before using it, so they do nothing once it is gone.
 */
#include "content/screens/RatingPanel.h"

#include <string>

#include "content/screens/MenuPanels.h"
#include "frontend/Stars.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

using namespace ui;

Stars& addRatingPanel(MenuKit& kit, SceneObject& parent) {
    // Stars sits beside the panel, not in it: closing the panel must not end an upload on its way.
    SceneObject& root = parent.createChild("ratingForm");
    UiKit::fill(root);
    auto& stars = root.addComponent<Stars>();
    SceneObject& go = kit.overlay(root, "go", {900, 1180});
    stars.go = go;
    SceneObject& card = MenuKit::cardOf(go);

    kit.label(card, "title", kTop, {0, -110}, {800, 120}, 76, kGold, Word::RateGloomhop, true).singleLine = true;
    kit.label(card, "hint", kTop, {0, -215}, {800, 70}, 38, kSoft, Word::HowManyStars);
    Ref<Stars> form(stars);
    stars.chosenColor = kGold;
    stars.idleColor = kMuted;
    for (int i = 1; i <= 5; ++i) {
        // Centres the row on the third star: star 1 lands at -300, star 3 at 0, star 5 at 300,
        // with 20 between buttons of 130.
        const float x = (static_cast<float>(i) - 3.0f) * 150.0f;
        Button& star = kit.roundButton(card, "star" + std::to_string(i), kTop, {x, -350}, 130, kMuted, "UI/iconStar");
        // Added in order, so star i has index i - 1 in starImages. The pointer is dereferenced
        // unchecked: roundButton has to put a UiImage on the button's own object.
        stars.starImages.emplace_back(*star.object().getComponent<UiImage>());
        star.onClick.addListener([form, i] {
            if (form) form->star(i);
        });
    }
    kit.label(card, "orWrite", kTop, {0, -490}, {800, 70}, 38, kSoft, Word::WhatToImprove).singleLine = true;
    stars.input = kit.inputField(card, "input", kTop, {0, -690}, {780, 300}, Word::YourComment, true);
    Text& status = kit.label(card, "status", kTop, {0, -890}, {800, 70}, 40, kGold, "", true);
    status.singleLine = true;  // the longer sentences of some languages shrink rather than break
    stars.status = status;
    Button& send = kit.button(card, "sendButton", kTop, {-190, -1030}, {340, 130}, kGreen, Word::Send, 56);
    send.onClick.addListener([form] {
        if (form) form->submit();
    });
    Button& close = kit.button(card, "closeButton", kTop, {190, -1030}, {340, 130}, kPink, Word::Close, 56);
    close.onClick.addListener([form] {
        if (form) form->close();
    });
    return stars;
}

}  // namespace gloom
