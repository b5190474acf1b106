/*
 * Checks the life cycle of pooled copies: idle ones wait in a first-in, first-out queue, GetObject
 * activates the front one or builds a new one, and ReturnObject or Reset puts copies back. The
 * last tests add AutoKillPooled, which returns a copy to its pool after a set time, or destroys
 * the object if no pool owns it. Copies come from a template registered by the fixture, and a pool
 * needs one frame after creation to fill itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "game/utils/auto_kill_pooled.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/pooled_object.hpp"
#include "tests/game/utils/interface_fixture.hpp"

namespace game::testing {
namespace {

class ObjectPoolTest : public InterfaceTest {
 protected:
  static constexpr const char* kSpark = "Test/Spark";

  ObjectPoolTest() {
    // The builder runs for each copy and reads autoKill at that moment, so a test has to set it
    // before the pool makes its copies. Left at 0, the copies carry no timer.
    engine().templates().Register(kSpark, {"Spark", [this](engine::GameObject& root) {
                                             if (autoKill > 0)
                                               root.AddComponent<AutoKillPooled>().time = autoKill;
                                           }});
  }
  // Template, parent and initial size are set before the Step, during which the pool makes its
  // idle copies. Later changes to the size would come too late for that first fill.
  ObjectPool& MakePool(int initialSize) {
    engine::GameObject& o = engine().CreateGameObject("Sparks");
    auto& pool = o.AddComponent<ObjectPool>();
    pool.itemTemplate = {kSpark};
    pool.parent = &o;
    pool.initialSize = initialSize;
    Step();
    return pool;
  }

  float autoKill = 0;
};

TEST_F(ObjectPoolTest, StartsWithIdleCopiesAndHandsOutTheOldestFirst) {
  ObjectPool& pool = MakePool(3);
  ASSERT_EQ(pool.instances.size(), 3u);
  engine::GameObject* first = pool.instances.front().Get();
  for (const auto& h : pool.instances) {
    EXPECT_FALSE(h->activeSelf());
    EXPECT_EQ(h->transform().parent(), &pool.transform());
    ASSERT_NE(h->GetComponent<PooledObject>(), nullptr);
    // The link back to the pool is what lets a copy find its way home without its user knowing the
    // pool.
    EXPECT_EQ(h->GetComponent<PooledObject>()->pool.Get(), &pool);
  }
  engine::GameObject* got = pool.GetObject();
  EXPECT_EQ(got, first);
  EXPECT_TRUE(got->activeSelf());
  EXPECT_EQ(pool.instances.size(), 2u);

  pool.ReturnObject(*got);
  EXPECT_EQ(pool.instances.back().Get(), got) << "a returned copy waits at the back";
}

TEST_F(ObjectPoolTest, ReturningACopyTwiceQueuesItOnce) {
  ObjectPool& pool = MakePool(0);
  engine::GameObject* a = pool.GetObject();
  ASSERT_NE(a, nullptr);
  pool.ReturnObject(*a);
  // If the second return were queued as well, the next two GetObject calls would hand the same
  // copy to two users.
  pool.ReturnObject(*a);
  EXPECT_EQ(pool.instances.size(), 1u);
  EXPECT_EQ(pool.GetObject(), a);
  engine::GameObject* b = pool.GetObject();
  EXPECT_NE(b, a) << "with none waiting a new copy is made";
}

TEST_F(ObjectPoolTest, ResetReturnsEveryCopyInUse) {
  // One copy is waiting and the second is made on demand. Reset must know both, so the pool has to
  // keep track of copies while they are out of the queue.
  ObjectPool& pool = MakePool(1);
  engine::GameObject* a = pool.GetObject();
  engine::GameObject* b = pool.GetObject();
  pool.Reset();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pool.instances.size(), 2u);
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhileWaitingAreSkipped) {
  ObjectPool& pool = MakePool(2);
  engine::GameObject* second = pool.instances.back().Get();
  // The destroyed copy leaves an empty handle at the front of the queue. GetObject has to pass
  // over it and give the next live copy instead of null.
  engine().DestroyImmediate(*pool.instances.front().Get());
  EXPECT_EQ(pool.GetObject(), second);
}

TEST_F(ObjectPoolTest, AMissingTemplateIsLoggedAndGivesNothing) {
  // An empty pool forces GetObject to build a copy, which is the point where the missing template
  // is noticed.
  ObjectPool& pool = MakePool(0);
  pool.itemTemplate = {"Test/Nothing"};
  EXPECT_EQ(pool.GetObject(), nullptr);
  EXPECT_EQ(LogLinesContaining("no template \"Test/Nothing\""), 1);
}

TEST_F(ObjectPoolTest, AutoKillReturnsAPooledCopyAfterItsTimeEachTimeItIsUsed) {
  autoKill = 0.5f;
  ObjectPool& pool = MakePool(1);
  // The pool's single copy serves both rounds, so the second one fails if the timer does not start
  // afresh on reuse. In each round the copy is active at a little over 0.4 s and back in the queue
  // past 0.52 s, around its time of 0.5 s.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    engine::GameObject* spark = pool.GetObject();
    Step();
    RunFor(0.4);
    EXPECT_TRUE(spark->activeSelf());
    RunFor(0.12);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_TRUE(pool.IsQueued(*spark));
  }
}

TEST_F(ObjectPoolTest, AutoKillDestroysAnObjectThatCameFromNoPool) {
  engine::GameObject& o = engine().CreateGameObject("Loose");
  o.AddComponent<AutoKillPooled>().time = 0.3f;
  engine::Handle<engine::GameObject> loose(&o);
  // Checked at 0.25 s and 0.35 s, either side of the 0.3 s limit. With no pool to return to, the
  // object is destroyed rather than deactivated.
  RunFor(0.25);
  EXPECT_TRUE(loose);
  RunFor(0.1);
  EXPECT_FALSE(loose);
}

}  // namespace
}  // namespace game::testing
