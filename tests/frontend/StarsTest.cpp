/*
 * Sends ratings from the form through the real curl client to a small HTTP server inside the test,
 * then checks both ends. The server's thread records each request under a mutex, while the test
 * steps frames, and the client's poll in those frames hands the answer back to the form. The tests
 * wait for the profile's Rate to leave -1, which marks a finished send whether it succeeded or
 * not. They then compare the recorded request, the status text, the log and whether the form is
 * still open.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "MenuHarness.h"
#include "frontend/RatingForm.h"
#include "frontend/Stars.h"
#include "platform/scene/Engine.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {
namespace {

// The review endpoint on 127.0.0.1 at a free port; "/fail" answers 500.
class ReviewServer {
public:
    ReviewServer() {
        // Runs on the server's thread while the test's thread reads, hence the mutex. All three
        // lists grow under one lock, so the same index describes the same request in each.
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            targets_.push_back(req.target);
            params_.push_back(req.params);
            bodies_.push_back(req.body);
            res.set_content("thanks", "text/plain");
        };
        server_.Post("/quillbay/php/common.php", record);
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // Binding happens here, before the thread starts, so the port is known by the time host()
        // is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits at most 500 times 2 ms, about one second, for the server's thread to begin
        // listening.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~ReviewServer() {
        // Stopping makes listen_after_bind return so that the join can finish. Destroying a thread
        // that is still joinable would end the whole program.
        server_.stop();
        thread_.join();
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return targets_.size();
    }
    // Returns a copy, as do params and body, because a reference could dangle when the server's
    // thread grows the list. An index past the end throws from at().
    std::string target(std::size_t i) {
        std::lock_guard lock(mutex_);
        return targets_.at(i);
    }
    httplib::Params params(std::size_t i) {
        std::lock_guard lock(mutex_);
        return params_.at(i);
    }
    std::string body(std::size_t i) {
        std::lock_guard lock(mutex_);
        return bodies_.at(i);
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<httplib::Params> params_;
    std::vector<std::string> bodies_;
};

// The two colours only need to differ, since lit() counts the images whose colour equals this one
// exactly.
constexpr Color kLit{1, 0.8f, 0.2f, 1};
constexpr Color kUnlit{0.4f, 0.4f, 0.6f, 1};

class StarsTest : public ::testing::Test {
protected:
    StarsTest() : http(h.log(), CurlHttpClient::Options{5.0, ""}) {
        h.settings().set("reviewHost", server.host());
        h.settings().set("ratingPath", "/quillbay/php/common.php");
        h.engine().provide<HttpClient>(http);
        // The client hands over its answers when polled, so a test that does not step frames sees
        // no answer.
        h.engine().addPoller([this] { http.poll(); });
        h.open("scene 1", [this](Scene& s) {
            SceneObject& root = s.createObject("rating");
            stars = &root.addComponent<Stars>();
            // Stars sits on the parent and the form is its child, so hiding the form does not
            // deactivate the object that carries the component.
            SceneObject& go = root.createChild("go");
            stars->go = go;
            input = &go.createChild("input").addComponent<InputField>();
            stars->input = *input;
            stars->status = go.createChild("status").addComponent<Text>();
            stars->chosenColor = kLit;
            stars->idleColor = kUnlit;
            for (int k = 0; k < 5; ++k) stars->starImages.emplace_back(go.createChild("star").addComponent<UiImage>());
        });
        h.step();
    }
    ~StarsTest() override { h.engine().scenes().unloadAll(); }  // routines end while the client exists

    // Steps frames until `done` holds (the answer comes through the frame's poll).
    template <class Done>
    bool stepUntil(Done done) {
        // The limit is 5 s of clock time and not a number of frames, because the answer comes over
        // a real socket at its own pace. The short sleep in the loop leaves the server's thread
        // time to work.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // An absent Rate and a stored -1 both count as no answer yet, so a test that sends again first
    // sets the value back to -1.
    bool answered() {
        return stepUntil([this] { return h.profile().getInt("Rate", -1) != -1; });
    }
    int lit() {
        int n = 0;
        for (const Ref<UiImage>& image : stars->starImages) n += image->color == kLit;
        return n;
    }
    std::string status() { return stars->status->text; }

    // Members are destroyed in reverse order: the client goes before the harness whose log it was
    // given, and the server goes last.
    ReviewServer server;
    test::MenuHarness h;
    CurlHttpClient http;
    Stars* stars = nullptr;
    InputField* input = nullptr;
};

TEST_F(StarsTest, SendWithoutStarsSendsFiveAndTheCommentExactly) {
    // The comment holds characters that would break a query if sent raw: & would start a new
    // parameter and # would cut the rest off. The target below must show them encoded, & as %26
    // and the line break as %0A, and the server must decode them back to this exact text.
    const std::string comment = "fun & fast = yes #1\nsecond line";
    input->setText(comment);
    stars->submit();
    ASSERT_TRUE(answered());
    ASSERT_EQ(server.count(), 1u);
    EXPECT_EQ(server.target(0),
              "/quillbay/php/common.php?action=review&s=5&i=fun%20%26%20fast%20%3D%20yes%20%231%0Asecond%20line");
    const httplib::Params expected = {{"action", "review"}, {"s", "5"}, {"i", comment}};
    EXPECT_EQ(server.params(0), expected);
    // Everything travels in the query, so the POST carries no body.
    EXPECT_EQ(server.body(0), "");
    EXPECT_TRUE(h.log().contains("Form upload complete!"));
    EXPECT_EQ(h.profile().getInt("Rate", -1), 1);
    EXPECT_TRUE(stars->go->activeSelf()) << "sending keeps the form open";
}

TEST_F(StarsTest, AStarOnlyChoosesItsCountAndSendingSendsIt) {
    EXPECT_EQ(lit(), 5) << "five stars until one is chosen: what a send would send";
    struct Case {
        int stars;
        int rate;
    };
    // Zero stars stores 2 in Rate, while 3 and 1 store 1. Going from 3 down to 1 also checks that
    // stars lit earlier go dark again.
    for (const Case& c : {Case{0, 2}, Case{3, 1}, Case{1, 1}}) {
        // Without this reset answered() would return at once on the value left by the previous
        // case.
        h.profile().setInt("Rate", -1);
        stars->go->setActive(true);
        // The server keeps its requests across the cases, so each case counts from here and finds
        // its own request at this index.
        const std::size_t before = server.count();
        stars->star(c.stars);
        EXPECT_TRUE(stars->go->activeSelf()) << "a comment can still be written";
        EXPECT_EQ(lit(), c.stars);
        h.step(1.0f / 60, 10);
        EXPECT_EQ(server.count(), before) << "nothing sent by a star";
        stars->submit();
        ASSERT_TRUE(answered()) << c.stars;
        EXPECT_EQ(h.profile().getInt("Rate", -1), c.rate) << c.stars;
        ASSERT_EQ(server.count(), before + 1);
        EXPECT_EQ(server.target(before), "/quillbay/php/common.php?action=review&s=" + std::to_string(c.stars) + "&i=");
        EXPECT_EQ(server.params(before).find("i")->second, "");
    }
}

TEST_F(StarsTest, SendingSaysSoOnceThenThanksAndCloses) {
    stars->go->setActive(true);
    stars->star(4);
    input->setText("more levels");
    stars->submit();
    EXPECT_EQ(status(), "Sending...");
    EXPECT_TRUE(stars->sending());
    stars->submit();  // a second press while on its way sends nothing more
    ASSERT_TRUE(answered());
    EXPECT_EQ(status(), "Sent. Thank you!");
    EXPECT_TRUE(stars->go->activeSelf()) << "the thanks are shown on the form";
    EXPECT_EQ(input->text(), "");
    h.step(0.25f, 7);  // 1.75 s of real time
    EXPECT_FALSE(stars->go->activeSelf());
    EXPECT_EQ(server.count(), 1u);
    EXPECT_EQ(server.params(0).find("i")->second, "more levels");

    // Opened again, the form starts with no message.
    stars->go->setActive(true);
    EXPECT_EQ(status(), "");
}

TEST_F(StarsTest, AFailedUploadSaysSoKeepsTheFormAndStillStoresTheFlag) {
    h.settings().set("ratingPath", "/fail");
    stars->go->setActive(true);
    stars->star(4);
    stars->submit();
    ASSERT_TRUE(answered());
    EXPECT_EQ(h.profile().getInt("Rate", -1), 1);
    EXPECT_FALSE(h.log().contains("Form upload complete!"));
    EXPECT_TRUE(h.log().contains("HTTP 500"));
    EXPECT_EQ(status(), "Not sent. Please try again later.");
    // Eight steps of 0.25 s make 2 s, longer than the 1.75 s after which a sent form has closed
    // itself.
    h.step(0.25f, 8);
    EXPECT_TRUE(stars->go->activeSelf()) << "left open to try again";

    h.profile().setInt("Rate", -1);
    h.settings().set("reviewHost", "");
    // Rate follows the stars and not the outcome: four stars stored 1 above and none stores 2
    // here, though neither rating was accepted.
    stars->star(0);
    stars->submit();
    ASSERT_TRUE(answered());
    EXPECT_EQ(h.profile().getInt("Rate", -1), 2);
    EXPECT_TRUE(h.log().contains("No review host set"));
    EXPECT_EQ(status(), "Not sent. Please try again later.");
}

TEST_F(StarsTest, ClosingDuringTheThanksKeepsItClosedAndAReopenedFormOpen) {
    stars->go->setActive(true);
    stars->submit();
    ASSERT_TRUE(answered());
    stars->close();
    EXPECT_FALSE(stars->go->activeSelf());
    stars->go->setActive(true);  // opened again before the thanks would have closed it
    // These 2 s run past the moment when the thanks would have closed the form. The close that was
    // waiting must have ended with close(), or it would shut the form the player has just
    // reopened.
    h.step(0.25f, 8);
    EXPECT_TRUE(stars->go->activeSelf());
}

TEST_F(StarsTest, LeavingTheSceneBeforeTheAnswerWritesNothing) {
    stars->submit();
    h.engine().scenes().load("other");
    h.step();
    EXPECT_EQ(h.current(), "other");
    // The frames and the sleep give a late answer time to arrive and be polled, so the -1 below is
    // not just a matter of looking too early.
    h.step(1.0f / 60, 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    h.step(1.0f / 60, 5);
    EXPECT_EQ(h.profile().getInt("Rate", -1), -1);
    EXPECT_EQ(http.pending(), 0u) << "the request was dropped";
}

// The address is the host followed by the path, with a default path when ratingPath is not set.
// Without settings, or with no host among them, the result is empty.
TEST(RatingFormTest, EndpointFromTheSettings) {
    Settings settings;
    EXPECT_EQ(RatingForm::endpoint(nullptr), "");
    EXPECT_EQ(RatingForm::endpoint(&settings), "");
    settings.set("reviewHost", "https://reviews.example");
    EXPECT_EQ(RatingForm::endpoint(&settings), "https://reviews.example/quillbay/php/common.php");
    settings.set("ratingPath", "/other.php");
    EXPECT_EQ(RatingForm::endpoint(&settings), "https://reviews.example/other.php");
}

}  // namespace
}  // namespace gloom
