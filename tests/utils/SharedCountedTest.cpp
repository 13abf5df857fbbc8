/*
 * Checks reference-counted handles by counting how often the object they point to is destroyed.
 * Each test creates objects, copies or reassigns handles, and compares getUseCount with the static
 * counter Counted::deleted. The fixture resets that counter, since it would otherwise carry over
 * from one test to the next.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "utils/SharedCountedHandle.h"

namespace
{
    struct Counted
    {
        // Being virtual, it makes Counted polymorphic, which a run-time cast to Picture needs, and
        // lets a Picture or Clip be deleted through a Counted pointer.
        virtual ~Counted() { ++deleted; }
        static int deleted;
    };
    int Counted::deleted = 0;

    struct Picture : Counted
    {
    };
    struct Clip : Counted
    {
    };

    class SharedCountedTest : public ::testing::Test
    {
    protected:
        void SetUp() override { Counted::deleted = 0; }
    };
}

TEST_F(SharedCountedTest, CopiesShareOneCountAndTheLastReleaseDeletes)
{
    {
        tools::SharedCounted<Counted> first(new Counted);
        EXPECT_EQ(first.getUseCount(), 1);
        {
            tools::SharedCounted<Counted> second = first;
            EXPECT_EQ(first.getUseCount(), 2);
            EXPECT_EQ(second.get(), first.get());
        }
        EXPECT_EQ(first.getUseCount(), 1);
        EXPECT_EQ(Counted::deleted, 0);
    }
    EXPECT_EQ(Counted::deleted, 1);
}

TEST_F(SharedCountedTest, AssignmentWithinOneBlockKeepsTheCount)
{
    tools::SharedCounted<Counted> first(new Counted);
    tools::SharedCounted<Counted> second = first;
    // In both assignments the two sides already share one block, so releasing and retaining must
    // cancel out: two handles, count 2.
    first = first;
    first = second;
    EXPECT_EQ(first.getUseCount(), 2);
    EXPECT_EQ(Counted::deleted, 0);
}

TEST_F(SharedCountedTest, AssigningAnEmptyHandleReleasesTheObject)
{
    tools::SharedCounted<Counted> full(new Counted);
    full = tools::SharedCounted<Counted>();
    EXPECT_EQ(full.get(), nullptr);
    EXPECT_EQ(full.getUseCount(), 0);
    // The object dies at the assignment, while full is still in scope, and not at the end of the
    // test.
    EXPECT_EQ(Counted::deleted, 1);
}

TEST_F(SharedCountedTest, GetImageCastsToTheRequestedKindOnly)
{
    tools::SharedCountedHandle<Counted> picture(new Picture);
    tools::SharedCountedHandle<Counted> clip(new Clip);
    tools::SharedCountedHandle<Counted> empty;
    EXPECT_EQ(picture.getImage<Picture>(), picture.get());
    // Null stands for an object of another kind as well as for an empty handle, so callers have to
    // check the result either way.
    EXPECT_EQ(clip.getImage<Picture>(), nullptr);
    EXPECT_EQ(empty.getImage<Picture>(), nullptr);
}

TEST_F(SharedCountedTest, HandlesCopiedOnManyThreadsLoseNoCount)
{
    tools::SharedCountedHandle<Counted> handle(new Counted);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&handle] {
            for (int i = 0; i < 20000; ++i)
            {
                // Each turn adds two uses, copy and other, and drops both at the closing brace.
                // After 160,000 turns over all threads the count must be back at 1; a lost update
                // would leave another number or delete the object early.
                tools::SharedCountedHandle<Counted> copy = handle;
                tools::SharedCountedHandle<Counted> other;
                other = copy;
            }
        });
    // The threads use handle by reference, so they must end before it is read or destroyed.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(handle.getUseCount(), 1);
    EXPECT_EQ(Counted::deleted, 0);
}
