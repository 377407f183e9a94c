#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::SceneHarness;

// Records every lifecycle call into a shared list.
struct Recorder : Component {
    std::vector<std::string>* out = nullptr;
    std::string id;
    void note(const char* what) {
        if (out) out->push_back(id + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

TEST(SceneLifecycle, BuilderFieldsAreSetBeforeAwakeAndStartPrecedesFirstUpdate) {
    std::vector<std::string> log;  // outlives the harness: components write to it on unload
    SceneHarness h;
    h.load([&](Scene& s) {
        auto& r = s.createObject("A").addComponent<Recorder>();
        r.out = &log;  // set after addComponent: awake must still see it
        r.id = "a";
    });
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
    log.clear();
    h.step(0.02f);  // exactly one fixed step at time scale 1
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));
}

TEST(SceneLifecycle, DeactivatingAParentDisablesChildrenAndEndsTheirRoutines) {
    std::vector<std::string> log;  // outlives the harness: components write to it on unload
    SceneHarness h;
    int ticks = 0;
    SceneObject* parent = nullptr;
    Recorder* child = nullptr;
    h.load([&](Scene& s) {
        parent = &s.createObject("Parent");
        child = &parent->createChild("Child").addComponent<Recorder>();
        child->out = &log;
        child->id = "c";
    });
    h.step();
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            co_await nextFrame();
            ++n;
        }
    };
    child->startRoutine(ticker(ticks));
    h.step();
    EXPECT_EQ(ticks, 1);
    log.clear();
    parent->setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c.disable"}));
    EXPECT_FALSE(child->object().activeInHierarchy());
    h.step(1.0f / 60, 3);
    EXPECT_EQ(ticks, 1);
    parent->setActive(true);
    h.step();
    EXPECT_EQ(ticks, 1);  // routines do not come back with the object
}

// Components without a step of their own drop out of that step; the others keep their creation
// order, also when one is destroyed by another's step or added while a step runs.
struct Quiet : Component {};
struct Stepper : Component {
    std::vector<std::string>* out = nullptr;
    std::string id;
    Ref<SceneObject> destroyOnFirstUpdate;
    std::function<void()> onFirstUpdate;
    void update() override {
        out->push_back(id);
        if (SceneObject* o = destroyOnFirstUpdate.get()) scene().destroyImmediate(*o);
        destroyOnFirstUpdate.reset();
        if (auto call = std::exchange(onFirstUpdate, nullptr)) call();
    }
};

TEST(SceneLifecycle, StepsSkipComponentsWithoutThemAndKeepCreationOrder) {
    std::vector<std::string> log;
    SceneHarness h;
    Scene& s = h.load();
    auto stepper = [&](const std::string& id) -> Stepper& {
        auto& st = s.createObject(id).addComponent<Stepper>();
        st.out = &log;
        st.id = id;
        s.createObject(id + "-quiet").addComponent<Quiet>();
        return st;
    };
    Stepper& a = stepper("a");
    stepper("b");
    Stepper& c = stepper("c");
    a.destroyOnFirstUpdate = &c.object();
    a.onFirstUpdate = [&] { stepper("d"); };
    h.step(1.0f / 60, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "d", "a", "b", "d"}));
}

// A component waits to start while it cannot run, and starts the frame after it can, whichever way it
// came to: enabled, its object switched on, or its object moved under an active parent. Quiet frames in
// between change nothing.
TEST(SceneLifecycle, AWaitingComponentStartsOnceItCanRun) {
    std::vector<std::string> log;  // outlives the harness: components write to it on unload
    SceneHarness h;
    Recorder *disabled = nullptr, *hidden = nullptr, *moved = nullptr;
    SceneObject *hiddenObject = nullptr, *shelf = nullptr, *stage = nullptr;
    h.load([&](Scene& s) {
        stage = &s.createObject("Stage");
        shelf = &s.createObject("Shelf");
        shelf->setActive(false);
        disabled = &s.createObject("D").addComponent<Recorder>();
        disabled->setEnabled(false);
        hiddenObject = &s.createObject("H");
        hidden = &hiddenObject->addComponent<Recorder>();
        hiddenObject->setActive(false);
        moved = &stage->createChild("M").addComponent<Recorder>();
        for (auto [r, id] : {std::pair{disabled, "d"}, {hidden, "h"}, {moved, "m"}}) {
            r->out = &log;
            r->id = id;
        }
    });
    moved->transform().setParent(&shelf->transform(), false);  // awake already, now under a hidden parent
    h.step(1.0f / 60, 5);
    EXPECT_FALSE(disabled->started() || hidden->started() || moved->started());
    auto startsNext = [&](Recorder* r, const std::function<void()>& letRun) {
        letRun();
        log.clear();
        h.step(1.0f / 60);
        EXPECT_TRUE(r->started()) << r->id;
        EXPECT_EQ(log.empty() ? "" : log.front(), r->id + ".start");
        h.step(1.0f / 60, 3);  // quiet frames
    };
    startsNext(disabled, [&] { disabled->setEnabled(true); });
    startsNext(hidden, [&] { hiddenObject->setActive(true); });
    startsNext(moved, [&] { moved->transform().setParent(&stage->transform(), false); });
}

// Runs a call in its update.
struct Switcher : Component {
    std::function<void()> onUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
};

// Components that cannot run are taken out of the frame's walk and put back in their place: one switched
// on by an update earlier in creation order runs in that same frame, one behind it from the next frame,
// each once a frame, as if it had never left.
TEST(SceneLifecycle, ASwitchedOnComponentRunsInItsPlaceOnceAFrame) {
    std::vector<std::string> log;  // outlives the harness: components write to it on unload
    SceneHarness h;
    Recorder *behind = nullptr, *ahead = nullptr;
    Switcher* switcher = nullptr;
    SceneObject* aheadObject = nullptr;
    h.load([&](Scene& s) {
        behind = &s.createObject("Behind").addComponent<Recorder>();
        switcher = &s.createObject("Switcher").addComponent<Switcher>();
        aheadObject = &s.createObject("Ahead");
        ahead = &aheadObject->addComponent<Recorder>();
        behind->out = ahead->out = &log;
        behind->id = "b";
        ahead->id = "a";
    });
    h.step(1.0f / 60);
    behind->setEnabled(false);
    aheadObject->setActive(false);
    h.step(1.0f / 60, 3);  // both set aside
    auto updates = [&] {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.ends_with(".update")) out.push_back(line);
        log.clear();
        return out;
    };
    updates();
    switcher->onUpdate = [&] {
        behind->setEnabled(true);
        aheadObject->setActive(true);
        switcher->onUpdate = nullptr;
    };
    h.step(1.0f / 60);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.update"}));
    h.step(1.0f / 60, 2);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.update", "a.update", "b.update", "a.update"}));

    // Switched off after its update, found off by the next walk and switched on again later in it: it
    // misses that frame only, and runs once a frame after.
    int frame = 0;
    switcher->onUpdate = [&] {
        ++frame;
        if (frame == 1) behind->setEnabled(false);
        if (frame == 2) behind->setEnabled(true);
    };
    h.step(1.0f / 60, 4);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.update", "a.update", "a.update", "b.update", "a.update",
                                                   "b.update", "a.update"}));
}

TEST(SceneObjects, RefsReadEmptyAfterTheDeferredDestroy) {
    SceneHarness h;
    Scene& s = h.load();
    SceneObject& o = s.createObject("Coin");
    auto& r = o.addComponent<Recorder>();
    Ref<SceneObject> obj(o);
    Ref<Recorder> comp(r);
    o.destroy();
    EXPECT_TRUE(obj);  // still there until the end of the frame
    h.step();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    SceneObject& now = s.createObject("Now");
    Ref<SceneObject> nowRef(now);
    now.destroyImmediate();
    EXPECT_FALSE(nowRef);
}

TEST(SceneObjects, DestroyTakesTheChildrenAndRunsHandlersOnce) {
    std::vector<std::string> log;  // outlives the harness: components write to it on unload
    SceneHarness h;
    SceneObject* root = nullptr;
    h.load([&](Scene& s) {
        root = &s.createObject("Root");
        auto& c = root->createChild("Child").addComponent<Recorder>();
        c.out = &log;
        c.id = "c";
    });
    h.step();
    log.clear();
    root->destroy();
    root->destroy();
    h.step(0.001f);  // too short for a fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"c.update", "c.late", "c.disable", "c.destroy"}));
    EXPECT_EQ(h.scene().objectCount(), 0u);
}

TEST(SceneObjects, TagIndexReturnsActiveObjectsInCreationOrder) {
    SceneHarness h;
    Scene& s = h.load();
    std::vector<SceneObject*> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(&s.createObject("c" + std::to_string(i)));
    }
    // Tag them out of order; the index still answers in creation order.
    for (int i : {3, 0, 4, 1}) made[i]->setTag("Coin");
    made[4]->setActive(false);
    std::vector<SceneObject*> coins = s.findWithTag("Coin");
    EXPECT_EQ(coins, (std::vector<SceneObject*>{made[0], made[1], made[3]}));
    made[0]->setTag("Key");
    EXPECT_EQ(s.findWithTag("Coin").size(), 2u);
    EXPECT_EQ(s.findFirstWithTag("Key"), made[0]);
    made[1]->destroyImmediate();
    EXPECT_EQ(s.findWithTag("Coin"), (std::vector<SceneObject*>{made[3]}));
    EXPECT_EQ(s.find("c3"), made[3]);
    EXPECT_EQ(s.find("c4"), nullptr);
    EXPECT_EQ(s.findIncludingInactive("c4"), made[4]);
}

TEST(SceneObjects, TemplatesInstantiateFreshCopiesAtAPlace) {
    std::vector<std::string> log;
    SceneHarness h;
    Scene& s = h.load();
    Template coin{"Coin", [&](SceneObject& root) {
                      root.setTag("Coin");
                      auto& r = root.createChild("Shine").addComponent<Recorder>();
                      r.out = &log;
                      r.id = "shine";
                  }};
    SceneObject& a = s.instantiate(coin, {1, 2, 3}, {0, 0, 90});
    SceneObject& b = s.instantiate(coin, {-1, 0, 0});
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Coin");
    EXPECT_EQ(a.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(a.transform().eulerAngles().z, 90);
    EXPECT_EQ(s.findWithTag("Coin").size(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"shine.awake", "shine.enable", "shine.awake", "shine.enable"}));
}

TEST(SceneObjects, ReparentingKeepsWorldOrLocalPlacement) {
    SceneHarness h;
    Scene& s = h.load();
    SceneObject& parent = s.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& a = s.createObject("A");
    a.transform().setPosition({12, 4, 0});
    a.transform().setParent(&parent.transform(), true);
    EXPECT_EQ(a.transform().position(), (Vec3{12, 4, 0}));
    EXPECT_EQ(a.transform().localPosition(), (Vec3{1, 2, 0}));
    SceneObject& b = s.createObject("B");
    b.transform().setPosition({1, 1, 0});
    b.transform().setParent(&parent.transform(), false);
    EXPECT_EQ(b.transform().position(), (Vec3{12, 2, 0}));
}

// The world placement is kept between reads: every change above an object must reach it, whichever
// level changes and whether or not the object was read in between.
TEST(SceneObjects, WorldPlacementFollowsEveryChangeAbove) {
    SceneHarness h;
    Scene& s = h.load();
    SceneObject& root = s.createObject("Root");
    SceneObject& mid = root.createChild("Mid");
    SceneObject& leaf = mid.createChild("Leaf");
    SceneObject& other = s.createObject("Other");
    mid.transform().setLocalPosition({1, 0, 0});
    leaf.transform().setLocalPosition({0, 1, 0});
    EXPECT_EQ(leaf.transform().position(), (Vec3{1, 1, 0}));

    root.transform().setLocalPosition({10, 0, 0});
    EXPECT_EQ(leaf.transform().position(), (Vec3{11, 1, 0}));
    root.transform().setLocalScale({2, 3, 1});
    EXPECT_EQ(leaf.transform().position(), (Vec3{12, 3, 0}));
    EXPECT_EQ(leaf.transform().lossyScale(), (Vec3{2, 3, 1}));
    root.transform().setLocalScale({1, 1, 1});
    mid.transform().setLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(leaf.transform().position().x, 10, 1e-5f);
    EXPECT_NEAR(leaf.transform().position().y, 0, 1e-5f);
    EXPECT_FLOAT_EQ(leaf.transform().eulerAngles().z, 90);

    // Read the middle only, then change the top: the unread leaf must still follow.
    (void)mid.transform().position();
    root.transform().setPosition({0, 5, 0});
    EXPECT_NEAR(leaf.transform().position().x, 0, 1e-5f);
    EXPECT_NEAR(leaf.transform().position().y, 5, 1e-5f);

    // Moving to another parent takes the new parent's placement (the middle still turned by 90).
    other.transform().setPosition({-3, 0, 0});
    mid.transform().setParent(&other.transform(), false);
    EXPECT_NEAR(leaf.transform().position().x, -3, 1e-5f);
    EXPECT_NEAR(leaf.transform().position().y, 0, 1e-5f);
    other.transform().translate({0, 2, 0});
    EXPECT_NEAR(leaf.transform().position().y, 2, 1e-5f);
    leaf.transform().setPosition({4, 4, 0});
    EXPECT_NEAR(leaf.transform().position().x, 4, 1e-5f);
    EXPECT_NEAR(leaf.transform().inverseTransformPoint({4, 4, 0}).x, 0, 1e-5f);
}

struct Invoker : Component {
    int calls = 0;
};

TEST(SceneTime, InvokeRunsAfterScaledSecondsAndCanBeCancelled) {
    SceneHarness h;
    Invoker* inv = nullptr;
    h.load([&](Scene& s) { inv = &s.createObject("I").addComponent<Invoker>(); });
    h.engine().time().setTimeScale(2);
    inv->invoke([&] { ++inv->calls; }, 1.0f);
    RoutineHandle cancelled = inv->invoke([&] { inv->calls += 100; }, 1.0f);
    inv->cancelInvoke(cancelled);
    h.stepSeconds(0.45f, 0.05f);
    EXPECT_EQ(inv->calls, 0);
    h.stepSeconds(0.1f, 0.05f);
    EXPECT_EQ(inv->calls, 1);
}

TEST(SceneTime, FixedStepsComeFromAccumulatedScaledTime) {
    SceneHarness h;
    struct Counter : Component {
        int fixed = 0;
        void fixedUpdate() override { ++fixed; }
    };
    Counter* c = nullptr;
    h.load([&](Scene& s) { c = &s.createObject("C").addComponent<Counter>(); });
    h.engine().time().setTimeScale(1.3f);
    h.step(1.0f / 60, 60);  // 1.3 s of scaled time: 65 steps of 0.02
    EXPECT_EQ(c->fixed, 65);
    h.engine().time().setTimeScale(0);
    h.step(1.0f / 60, 60);
    EXPECT_EQ(c->fixed, 65);
    EXPECT_NEAR(h.engine().time().timeSinceLevelLoad(), 1.3f, 1e-4);
    h.engine().time().setTimeScale(1);
    h.step(1.0f, 1);  // a long frame is clamped to a third of a second
    EXPECT_EQ(c->fixed, 65 + 16);
}

TEST(SceneManagerTest, LoadHappensAtTheEndOfTheFrame) {
    SceneHarness h;
    h.engine().scenes().registerScene("next", [](Scene& s) { s.createObject("InNext"); });
    struct Loader : Component {
        void update() override { scene().engine().scenes().load("next"); }
    };
    h.load([](Scene& s) { s.createObject("L").addComponent<Loader>(); }, "first");
    h.step();
    EXPECT_EQ(h.engine().scenes().currentName(), "next");
    EXPECT_NE(h.scene().find("InNext"), nullptr);
    EXPECT_NEAR(h.engine().time().timeSinceLevelLoad(), 0, 1e-6);
}

TEST(SceneManagerTest, BackgroundLoadWaitsForActivation) {
    SceneHarness h;
    h.engine().scenes().registerScene("next", [](Scene&) {});
    h.load({}, "first");
    auto op = h.engine().scenes().loadAsync("next", false);
    h.step(1.0f / 60, 10);
    EXPECT_EQ(h.engine().scenes().currentName(), "first");
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    h.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(h.engine().scenes().currentName(), "next");
}

TEST(SceneManagerTest, UnknownSceneIsLoggedAndTheCurrentOneStays) {
    SceneHarness h;
    h.load({}, "first");
    h.engine().scenes().load("missing");
    h.step();
    EXPECT_EQ(h.engine().scenes().currentName(), "first");
    ASSERT_FALSE(h.log().lines().empty());
    EXPECT_NE(h.log().lines().back().text.find("missing"), std::string::npos);
}

TEST(SceneInput, TapBeginsOneFrameAndEndsTheNext) {
    SceneHarness h;
    h.load();
    h.tap(100, 200);
    h.step();
    Input& in = h.engine().input();
    EXPECT_TRUE(in.primaryDown());
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    h.step();
    EXPECT_FALSE(in.primaryDown());
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    h.step();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(SceneInput, BackKeyCountsOnRelease) {
    SceneHarness h;
    h.load();
    h.engine().input().pressBack();
    h.step();
    EXPECT_FALSE(h.engine().input().backReleased());
    h.engine().input().releaseBack();
    h.step();
    EXPECT_TRUE(h.engine().input().backReleased());
    h.step();
    EXPECT_FALSE(h.engine().input().backReleased());
}

}  // namespace
}  // namespace gloom

namespace gloom {
namespace {

struct Counter : Component {
    int enables = 0, disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

// Adds a sibling component and a child with its own component while it wakes.
struct Grower : Component {
    Counter* grown = nullptr;
    Counter* child = nullptr;
    void awake() override {
        grown = &object().addComponent<Counter>();
        child = &object().createChild("Grown").addComponent<Counter>();
    }
};

TEST(SceneLifecycle, ComponentsAddedWhileAnObjectWakesAreEnabledOnce) {
    SceneHarness h;
    Grower* grower = nullptr;
    SceneObject* holder = nullptr;
    h.load([&](Scene& s) {
        holder = &s.createObject("Holder");
        holder->setActive(false);
        grower = &holder->addComponent<Grower>();
    });
    holder->setActive(true);  // wakes the grower, which adds components during the activation
    ASSERT_NE(grower->grown, nullptr);
    EXPECT_EQ(grower->grown->enables, 1);
    EXPECT_EQ(grower->child->enables, 1);
    holder->setActive(false);
    EXPECT_EQ(grower->grown->disables, 1);
    EXPECT_EQ(grower->child->disables, 1);
    grower->child->setEnabled(false);  // already off with its parent: no second onDisable
    EXPECT_EQ(grower->child->disables, 1);
    holder->setActive(true);
    EXPECT_EQ(grower->child->enables, 1);
    grower->child->setEnabled(true);
    EXPECT_EQ(grower->child->enables, 2);
}

}  // namespace
}  // namespace gloom

namespace gloom {
namespace {

TEST(SceneObjects, HierarchyActivityFollowsParentsAndReparenting) {
    test::SceneHarness h;
    Scene& s = h.load();
    SceneObject& grand = s.createObject("Grand");
    SceneObject& parent = grand.createChild("Parent");
    SceneObject& child = parent.createChild("Child");
    SceneObject& loose = s.createObject("Loose");
    grand.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    loose.transform().setParent(&parent.transform());
    EXPECT_FALSE(loose.activeInHierarchy());
    EXPECT_TRUE(loose.activeSelf());
    grand.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_TRUE(loose.activeInHierarchy());
    parent.setActive(false);
    loose.transform().setParent(nullptr);
    EXPECT_TRUE(loose.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(s.find("Child"), nullptr);
}

}  // namespace
}  // namespace gloom
