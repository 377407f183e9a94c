/*
 * Fills a fixed set of rows from two score lists that arrive independently of each other. update()
 * polls the game services and opens the panel on request; load() starts a pair of queries,
 * keepIn() stores each answer in top_ or window_, and showLists() composes both into the rows
 * through setRow(). generation_ ties answers to the load that asked for them: open(), close() and
 * load() raise it, so late ones are dropped. addLeaderboardScreen() builds the objects and leaves
 * the panel hidden, while start() adds the button listeners.
 */
#include "content/screens/LeaderboardScreen.h"

#include "content/screens/UiKit.h"
#include "core/GameRules.h"
#include "frontend/GPGSIds.h"
#include "frontend/LanguageManager.h"
#include "frontend/LeaderboardRows.h"
#include "frontend/NamePrompt.h"
#include "frontend/Words.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

namespace {

constexpr Color kRowText{0.95f, 0.94f, 1.0f, 1};
constexpr Color kRowDim{0.70f, 0.66f, 0.85f, 1};
constexpr Color kHighlight = ui::kGold;

constexpr int kOfflineRow = 2;  // the local best's line, under the two lines of the message
constexpr float kFirstRowY = -225;
constexpr float kRowStep = 92;
constexpr float kRowHeight = 86;
constexpr float kCheckAgainSeconds = 3;  // how often the lists are asked again while a score is checked

std::string words(Scene& scene, int n) {
    return LanguageManager::getStringInLanguage(scene, n);
}

}  // namespace

void LeaderboardScreen::start() {
    if (Button* b = closeButton.get()) b->onClick.addListener([this] { close(); });
    if (Button* b = renameButton.get()) b->onClick.addListener([this] { rename(); });
    if (!isOpen() && panel) panel->setActive(false);
}

bool LeaderboardScreen::isOpen() const {
    return panel && panel->activeSelf();
}

// Null when the engine has no such service, so each caller tests the result.
GameServices* LeaderboardScreen::services() const {
    return scene().engine().tryService<GameServices>();
}

void LeaderboardScreen::update() {
    GameServices* client = services();
    if (!client) return;
    if (client->requestedScreen() == kRequest) {
        // Cleared before opening, or the same request would open the screen again on the next
        // frame.
        client->clearRequestedScreen();
        open();
    }
    // A report that reached the server, or the server back again: the lists may have changed.
    const std::size_t queued = client->queuedReports();
    const bool reachable = client->reachable();
    // A queue that shrinks, say from 2 to 1, means a report has left it. A queue that grows is no
    // reason to ask again.
    const bool changed = queued < queuedSeen_ || (reachable && !reachableSeen_);
    // Stored before the return below, so a change counts in one frame only, even while the panel
    // is closed or the player is signed out.
    queuedSeen_ = queued;
    reachableSeen_ = reachable;
    if (!isOpen() || !client->isSignedIn()) return;
    if (changed) {
        load();
        return;
    }
    // The server plays a new best's run before it counts: ask again now and then until it is listed.
    if (!offline_ && client->scoreAwaitingCheck(GPGSIds::of(scene()).leaderboard_up) > 0) {
        // Unscaled time keeps the countdown running when the game's time is slowed or stopped.
        checkAgainIn_ -= scene().time().unscaledDeltaTime();
        // load() sets the countdown back to 3 seconds, which makes this one request per interval
        // instead of one per frame.
        if (checkAgainIn_ <= 0) load();
    }
}

void LeaderboardScreen::open() {
    // Raised even though load() raises it again: the signed-out path returns before load(), and
    // answers to an earlier opening must not fill its rows.
    ++generation_;
    if (SceneObject* p = panel.get()) p->setActive(true);
    clearRows();
    showMessage("");
    if (Text* t = title.get()) t->text = words(scene(), LanguageManager::kLeaderboardTitle);
    GameServices* client = services();
    const auto* prompt = scene().engine().tryService<NamePrompt>();
    const bool signedIn = client && client->isSignedIn();
    // Done before the signed-in test, so the buttons are also in place for the views that return
    // early.
    placeButtons(signedIn && prompt && prompt->canRename());
    if (!signedIn) {
        // Out of the server's reach no player can be made: say offline, with the best kept here.
        if (client && !client->reachable()) {
            showOffline();
        } else {
            showMessage(words(scene(), LanguageManager::kSignedOut));
        }
        return;
    }
    // Lists of an earlier opening go, so that showLists() cannot mix one old list with one new. A
    // reload while open skips this and keeps the old rows until the answers come.
    top_.reset();
    window_.reset();
    offline_ = false;
    // Start from what the client says now; otherwise the next update() could take an older
    // difference for news and load a second time.
    queuedSeen_ = client->queuedReports();
    reachableSeen_ = client->reachable();
    if (!client->reachable()) showOffline();  // until an answer says otherwise
    load();
}

void LeaderboardScreen::close() {
    ++generation_;
    if (SceneObject* p = panel.get()) p->setActive(false);
}

void LeaderboardScreen::load() {
    GameServices* client = services();
    if (!client) return;
    // Must come before the two keepIn() calls, which copy the new number into their callbacks.
    // Both lists share it, so neither answer makes the other stale.
    ++generation_;
    checkAgainIn_ = kCheckAgainSeconds;
    const std::string board = GPGSIds::of(scene()).leaderboard_up;
    client->loadScores(board, LeaderboardStart::TopScores, kTopRows, keepIn(top_));
    client->loadScores(board, LeaderboardStart::PlayerCentered, kWindowRows, keepIn(window_));
}

GameServices::ScoresCallback LeaderboardScreen::keepIn(std::optional<std::vector<ScoreEntry>>& list) {
    return [this, alive = lifeToken().watch(), asked = generation_, &list](const ScoreList& result) {
        // The life token is tested first: `this` and `list`, a reference to a member, may be used
        // only while the component lives. Then the number: a callback made at generation 4 is
        // ignored once another load has raised it to 5.
        if (alive.expired() || asked != generation_ || !isOpen()) return;
        if (!result.valid) {
            // One failed list is enough for the offline view. If the other list still arrives,
            // showLists() replaces that view, so the later answer decides.
            showOffline();
            return;
        }
        list = result.scores;
        showLists();
    };
}

void LeaderboardScreen::showLists() {
    offline_ = false;
    // A list without an answer counts as empty, so the first answer shows at once and the second
    // composes the rows anew. The number of rows goes along as the limit.
    const std::vector<LeaderboardLine> lines = LeaderboardRows::compose(
        top_.value_or(std::vector<ScoreEntry>{}), window_.value_or(std::vector<ScoreEntry>{}), rows.size());
    clearRows();
    for (std::size_t k = 0; k < lines.size(); ++k) setRow(static_cast<int>(k), lines[k]);
    // An empty result means "no scores" only when both lists have been answered; until then the
    // message stays blank.
    const bool allAnswered = top_ && window_;
    showMessage(lines.empty() && allAnswered ? words(scene(), LanguageManager::kNoScores) : "");
    // Must follow showMessage(), which clears the status line this writes to.
    if (allAnswered) showAwaitingCheck(lines);
}

// Compares the score awaiting its check with the highest of the player's own listed rows. With
// 1200 awaiting and 1000 listed the note appears; once 1200 is listed it does not. If no row is
// the player's, `listed` stays 0 and a positive score is enough.
void LeaderboardScreen::showAwaitingCheck(const std::vector<LeaderboardLine>& lines) {
    GameServices* client = services();
    Text* note = status.get();
    if (!client || !note) return;
    long long listed = 0;
    for (const LeaderboardLine& line : lines) {
        if (line.entry.isPlayer) listed = std::max(listed, line.entry.score);
    }
    const long long awaiting = client->scoreAwaitingCheck(GPGSIds::of(scene()).leaderboard_up);
    if (awaiting > listed)
        note->text = Words::with(scene(), Word::BestBeingChecked, heightLabel(static_cast<float>(awaiting)));
}

void LeaderboardScreen::showOffline() {
    offline_ = true;
    clearRows();
    const ProfileStore* profile = scene().engine().tryService<ProfileStore>();
    const float best = profile ? profile->getFloat("MaxHeight", 0) : 0.0f;
    GameServices* client = services();
    // The client is needed for the player's name, so without it, or without a best above 0, the
    // message stands alone.
    if (best > 0 && client) {
        showMessage(words(scene(), LanguageManager::kOffline) + "\n" +
                    words(scene(), LanguageManager::kBestOnThisDevice));
        LeaderboardLine own;
        own.entry.playerName = client->playerName();
        own.entry.score = static_cast<long long>(roundHalfEven(best));  // shown as the home shows it
        own.entry.isPlayer = true;
        // Index 2 is the third row, the first one that the two-row message leaves free.
        setRow(kOfflineRow, own);
    } else {
        showMessage(words(scene(), LanguageManager::kOffline));
    }
}

void LeaderboardScreen::rename() {
    auto* prompt = scene().engine().tryService<NamePrompt>();
    GameServices* client = services();
    // Tested again at the press, because the client or the prompt may have changed since open()
    // placed the button.
    if (!prompt || !prompt->canRename() || !client || !client->isSignedIn()) return;
    if (Text* m = status.get()) m->text.clear();
    prompt->rename(client->playerName(), [this, alive = lifeToken().watch()](bool taken) {
        // There is no generation test here: a reload while the prompt is up raises the number, yet
        // the outcome of the rename still matters as long as the panel is open.
        if (alive.expired() || !isOpen()) return;
        if (taken) {
            load();
        } else if (Text* m = status.get()) {
            m->text = words(scene(), LanguageManager::kNameNotChanged);
        }
    });
}

// Also clears the status line, so a note meant to stay must be written after this call.
void LeaderboardScreen::showMessage(const std::string& text) {
    if (Text* m = message.get()) m->text = text;
    if (Text* s = status.get()) s->text.clear();
}

void LeaderboardScreen::clearRows() {
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) setRow(k, LeaderboardLine{});
}

void LeaderboardScreen::setRow(int index, const LeaderboardLine& line) {
    // Lines beyond the rows the card has are ignored.
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const Row& row = rows[static_cast<std::size_t>(index)];
    const ScoreEntry& e = line.entry;
    // A row counts as filled when it is the gap line or has a name or an id; otherwise its object
    // is hidden.
    const bool filled = line.gap || !e.playerName.empty() || !e.playerId.empty();
    if (SceneObject* o = row.line.get()) o->setActive(filled);
    const Color text = e.isPlayer ? kHighlight : kRowText;
    const Color dim = e.isPlayer ? kHighlight : kRowDim;
    if (Text* r = row.rank.get()) {
        // A rank of 0 or less is left blank, as is the rank of the gap line.
        r->text = filled && !line.gap && e.rank > 0 ? std::to_string(e.rank) + "." : "";
        r->color = dim;
    }
    if (Text* n = row.name.get()) {
        // A player without a name is shown by id.
        n->text = line.gap ? kGap : e.playerName.empty() ? e.playerId : e.playerName;
        n->color = line.gap ? kRowDim : text;
        n->alignment = line.gap ? TextAlign::MiddleCenter : TextAlign::MiddleLeft;
    }
    if (Text* v = row.value.get()) {
        v->text = filled && !line.gap ? heightLabel(static_cast<float>(e.score)) : "";
        v->color = dim;
    }
}

// With renaming the two buttons stand side by side, rename at -215 and close at 215; without it
// close moves to the middle.
void LeaderboardScreen::placeButtons(bool withRename) {
    if (Button* r = renameButton.get()) r->object().setActive(withRename);
    if (Button* c = closeButton.get()) {
        if (auto* rect = c->object().getComponent<RectTransform>())
            rect->setAnchoredPosition({withRename ? 215.0f : 0.0f, 120});
    }
}

SceneObject& addLeaderboardScreen(Scene& scene) {
    using namespace ui;
    UiKit kit(scene);
    SceneObject& root = kit.canvas("LeaderboardScreen", 50);
    // The component sits on the root and only the panel below it is hidden, so update() can still
    // notice a request while the screen is closed.
    auto& screen = root.addComponent<LeaderboardScreen>();

    // Over the whole screen: it dims and blocks what lies beneath.
    SceneObject& panel = UiKit::cover(root, "panel", kDimmer).object();
    screen.panel = panel;

    SceneObject& card = kit.panel(panel, "card", kCentre, {0, 0}, {920, 1480}, kSolidCard);
    screen.title =
        UiKit::label(card, "title", kTop, {0, -110}, {820, 120}, 76, kHighlight, TextAlign::MiddleCenter, true);
    // Over the first two rows: the rows are empty while it speaks.
    screen.message =
        UiKit::label(card, "message", kTop, {0, kFirstRowY - kRowStep / 2}, {820, 2 * kRowStep}, 46, kRowDim);
    for (int k = 0; k < LeaderboardScreen::kRows; ++k) {
        const float y = kFirstRowY - kRowStep * static_cast<float>(k);
        const std::string name = "row" + std::to_string(k);
        // Even rows get a faint background and odd ones are bare objects, which stripes the list.
        // Bare objects have to be placed by hand, at the same size.
        SceneObject& row = k % 2 == 0 ? kit.panel(card, name, kTop, {0, y}, {840, kRowHeight}, Color{1, 1, 1, 0.06f})
                                      : card.createChild(name);
        if (k % 2 != 0) UiKit::place(row, kTop, {0, y}, {840, kRowHeight});
        LeaderboardScreen::Row parts;
        parts.line = row;
        // Rank, name and height, inset from the row's ends by the same margin, the name clear of the rank.
        const float middle = -kRowHeight / 2;
        // Positions are centres: the rank spans -385 to -265, the name -240 to 190 and the value
        // 195 to 385, which leaves 35 free at each end of the 840 wide row.
        parts.rank = UiKit::label(row, "rank", kTop, {-325, middle}, {120, kRowHeight}, 40, kRowDim,
                                  TextAlign::MiddleRight, true);
        parts.name =
            UiKit::label(row, "name", kTop, {-25, middle}, {430, kRowHeight}, 42, kRowText, TextAlign::MiddleLeft);
        parts.value =
            UiKit::label(row, "value", kTop, {290, middle}, {190, kRowHeight}, 40, kRowDim, TextAlign::MiddleRight);
        for (Text* t : {&*parts.rank, &*parts.value}) {
            t->bestFit = true;
            t->minSize = 24;
            t->maxSize = 40;
        }
        // Pushed from the top down, so the index setRow() takes is the row's place on the card.
        screen.rows.push_back(parts);
    }
    screen.status = UiKit::label(card, "status", kBottom, {0, 245}, {820, 70}, 38, kRowDim);
    screen.status->bestFit = true;  // one line, as long as a language makes it
    screen.status->minSize = 22;
    screen.status->maxSize = 38;

    // Built hidden with the scene: the captions follow a change of language made meanwhile.
    screen.renameButton = kit.button(card, "renameButton", kBottom, {-215, 120}, {400, 130}, kBlue, Word::Rename, 48);
    screen.closeButton = kit.button(card, "close", kBottom, {0, 120}, {400, 130}, kPink, Word::Close, 48);

    panel.setActive(false);
    return root;
}

}  // namespace gloom
