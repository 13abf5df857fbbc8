/*
 * Checks the text that a loading failure carries and the two destinations of a logged report: the
 * print hook while one is installed, the given stream otherwise.
 */
#include <gtest/gtest.h>

#include "support/CaptureReports.h"
#include "utils/LoadingFailed.h"

TEST(Exception, LoadingFailedNamesTheFileThenTheDetail)
{
    const tools::LoadingFailed failure("mivom.cfg", "no root element");
    EXPECT_STREQ(failure.what(), "Error while loading of mivom.cfg\n\nno root element");
    const tools::Exception& base = failure;
    // Copying through the base reference slices the object, so the text must live in the base
    // part.
    EXPECT_STREQ(tools::Exception(base).what(), failure.what());
    EXPECT_STREQ(tools::Exception().what(), "");
}

TEST(Logger, ReportGoesOnceThroughTheHookOrElseToTheStream)
{
    {
        testing_support::CaptureReports reports;
        testing::internal::CaptureStderr();
        tools::Logger::report(stderr, "value %d\n", 3);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(reports.str(), "value 3\n");
    }
    // Must run after the scope above has ended the capture.
    testing::internal::CaptureStderr();
    tools::Logger::report(stderr, "plain %s\n", "line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "plain line\n");
    EXPECT_EQ(tools::Logger::getPrintHook(), nullptr);
}
