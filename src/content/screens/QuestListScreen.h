#pragma once
// The quest list screen, "QuestListScreen": a card over the screen with the quest book's rows in a
// scroll view ("list"), the count of open quests ("incompletedQuests") and a close button ("close").
// It is built hidden; showing it (setActive(true)) lists the stored book, and on a profile without a
// book first stores the game's quest text (the text resource "Quests") as the book.

namespace gloom {

class Scene;
class SceneObject;

// Builds the screen hidden and returns its root (which carries the QuestListManager).
SceneObject& addQuestListScreen(Scene& scene);

}  // namespace gloom
