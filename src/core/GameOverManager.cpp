/*
 * Either waits half a second or asks for a store review, depending on the stored "Rate" value and
 * this object's height. The review takes two steps, first fetching the info and then launching
 * with it, and the routine checks once a frame for each answer. A failure is logged and ends the
 * routine with "Rate" unchanged, so a later call can ask again; a launch without an error stores
 * 1, which stops further requests.
 */
#include "core/GameOverManager.h"

#include <memory>
#include <string>

#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ReviewFlow.h"

namespace gloom {

void GameOverManager::vai() {
    ProfileStore* profile = scene().engine().tryService<ProfileStore>();
    // Without a profile the value counts as 0, so height alone decides.
    const int rate = profile ? profile->getInt("Rate", 0) : 0;
    if (rate != 1 && object().transform().position().y > RATE_MIN_Y) {
        startRoutine(requireRate());
    } else {
        startRoutine(waitHalfSecond());
    }
}

Routine GameOverManager::waitHalfSecond() {
    co_await waitSeconds(0.5f);
}

Routine GameOverManager::requireRate() {
    Log& log = scene().log();
    log.info("Sono dentro il rate");
    ReviewFlow* flow = scene().engine().tryService<ReviewFlow>();
    log.info("Richiedo il flow");
    if (!flow) {
        log.error("Errore nel flow!!");
        co_return;
    }
    // The answers may come after this panel is gone: they only fill this shared record.
    struct Answer {
        bool done = false;
        ReviewError error = ReviewError::None;
        ReviewInfo info;
    };
    // The callback holds its own copy of this pointer, which keeps the record alive for a late
    // answer.
    auto request = std::make_shared<Answer>();
    flow->requestReviewInfo([request](ReviewError error, ReviewInfo info) {
        request->error = error;
        request->info = info;
        request->done = true;
    });
    while (!request->done) co_await nextFrame();
    if (request->error != ReviewError::None) {
        log.error("Errore nel flow!!");
        co_return;
    }
    log.info("Richiedo info del flow");
    // A fresh record is needed: done is already true in the first one, so reusing it would end the
    // second wait at once.
    auto launch = std::make_shared<Answer>();
    flow->launchReviewFlow(request->info, [launch](ReviewError error) {
        launch->error = error;
        launch->done = true;
    });
    log.info("Lancio la richiesta di info del flow");
    while (!launch->done) co_await nextFrame();
    log.info("Ho ottenuto il risultato del flow");
    if (launch->error != ReviewError::None) {
        log.error(std::string("Ed è un errore :( ") + reviewErrorName(launch->error));
        co_return;
    }
    // Looked up again here, since many frames may have passed since vai() read it.
    if (auto* profile = scene().engine().tryService<ProfileStore>()) profile->setInt("Rate", 1);
    log.info("E non è un errore :)");
}

}  // namespace gloom
