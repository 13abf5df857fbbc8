/*
 * Checks the record of vibration requests, in which each call to setPadVibration() adds an entry
 * and replaces that pad's last value; taking the requests empties the list but leaves the last
 * values readable.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/PadVibration.h"

using platform::getPadVibration;
using platform::setPadVibration;
using platform::takePadVibrationRequests;

namespace
{
    class PadVibrationTest : public ::testing::Test
    {
    protected:
        // The list is shared by the whole process, so requests left by an earlier test are dropped
        // first.
        void SetUp() override { takePadVibrationRequests(); }
    };
}

TEST_F(PadVibrationTest, RecordsRequestsInOrderAndKeepsEachPadsLast)
{
    setPadVibration(0, 30000, 65535);
    setPadVibration(1, 100, 200);
    setPadVibration(0, 0, 0);
    setPadVibration(3, 70000, 1);

    const std::vector<platform::PadVibrationRequest> taken = takePadVibrationRequests();
    struct Expected
    {
        unsigned pad, left, right;
    };
    // Motor values stop at 65535, so the 70000 asked of pad 3 is recorded as 65535.
    const Expected expected[] = {{0, 30000, 65535}, {1, 100, 200}, {0, 0, 0}, {3, 65535, 1}};
    // Must stop the test on a wrong size, as the loop indexes expected by the size of taken.
    ASSERT_EQ(4u, taken.size());
    for (std::size_t k = 0; k < taken.size(); ++k)
    {
        EXPECT_EQ(expected[k].pad, taken[k].pad) << k;
        EXPECT_EQ(expected[k].left, taken[k].vibration.leftMotor) << k;
        EXPECT_EQ(expected[k].right, taken[k].vibration.rightMotor) << k;
    }

    EXPECT_TRUE(takePadVibrationRequests().empty());
    EXPECT_EQ(0u, getPadVibration(0).leftMotor);
    EXPECT_EQ(200u, getPadVibration(1).rightMotor);
    EXPECT_EQ(65535u, getPadVibration(3).leftMotor);
    EXPECT_EQ(0u, getPadVibration(2).leftMotor) << "a pad never asked stands still";
}

TEST_F(PadVibrationTest, RequestsFromSeveralThreadsAreAllKept)
{
    std::vector<std::thread> threads;
    for (unsigned pad = 0; pad < 4; ++pad)
        threads.emplace_back([pad] {
            for (unsigned k = 0; k < 250; ++k)
                setPadVibration(pad, k, k);
        });
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads x 250 requests. Their order across pads is not fixed, but each pad has one thread,
    // so its last value is surely 249.
    EXPECT_EQ(1000u, takePadVibrationRequests().size());
    EXPECT_EQ(249u, getPadVibration(2).leftMotor);
}
