/*
 * Follows image loads and unloads from posting to delivery. A request is posted through the
 * manager or an image, workOnce takes it off the queue, runs it and hands back the result, and
 * update() then publishes that result and tells listeners or the callback. The three stages must
 * come in that order, so the cases stop between them to see what is visible, or cancel, unload or
 * destroy something there. The fixture shares one manager, queue and temporary folder per test.
 * One case starts the real worker instead, and a small second fixture looks at the queue when it
 * cannot deliver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Core/SFMLManager.h"
#include "Graphics/Background.h"
#include "Resources/DataManager.h"
#include "Resources/Image.h"
#include "Resources/ResourceBackgroundQueue.h"
#include "Resources/ResourceTestSupport.h"
#include "Resources/ResourceWorker.h"
#include "support/Display.h"
#include "support/TempDir.h"

using mivom::DataManager;
using mivom::Image;
using mivom::LoadRequest;
using mivom::LoadResult;
using mivom::RequestId;
using mivom::ResourceBackgroundQueue;
using testing_support::RecordingListener;

namespace
{
    /// Most cases play the worker's part on the test's own thread, one job at a time, so
    /// that every step between posting and delivery can be looked at.
    class ResourceBackgroundQueueTest : public testing_support::BackgroundQueueFixture
    {
    protected:
        /// Does the oldest job that is not cancelled as the worker would; false when there is none.
        bool workOnce()
        {
            LoadRequest request;
            if (!queue->popRequest(request))
                return false;
            // The outcome goes back through the queue and not into the manager's tables, so a job
            // done here stays invisible until the next update().
            queue->pushResult(mivom::ResourceWorker::runJob(request, nullptr));
            return true;
        }

        // Writes the file and returns its full path, so the call can stand directly in a load.
        // Cases pick different sizes so that sizeOf can later prove which file was read.
        std::string picture(const std::string& name, unsigned width = 4, unsigned height = 3)
        {
            testing_support::writeImage(dir.path() + name, width, height);
            return dir.path() + name;
        }

        // A null image gives 0x0, so comparing with the size of a real picture checks both that
        // the name is held and that its pixels arrived.
        sf::Vector2u sizeOf(const std::string& name)
        {
            const Image* image = data->getImage(name).getImage();
            return image ? image->getSize() : sf::Vector2u();
        }
    };
}

TEST_F(ResourceBackgroundQueueTest, BackgroundLoadIsFoundOnlyOnceItIsDeliveredAndItsListenerIsToldOnce)
{
    RecordingListener listener;
    const RequestId id = data->loadImage("ship", picture("ship.png", 5, 7), &listener, true, "Level");
    // An id above completed means a job was queued. A foreground load that succeeds returns
    // completed itself, as RefusedRequestsAreFailures shows, so this also proves that the load did
    // not run on the spot.
    EXPECT_GT(id, LoadRequest::completed);
    EXPECT_EQ(data->getImage("ship").get(), nullptr);

    ASSERT_TRUE(workOnce());
    // The job is done, but the tables are the main thread's: nothing changed yet.
    EXPECT_TRUE(queue->hasPendingResults());
    EXPECT_EQ(data->getImages().count("ship"), 0u);

    queue->update();
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_EQ(listener.results[0].id, id);
    EXPECT_EQ(listener.results[0].name, "ship");
    EXPECT_EQ(listener.results[0].status, mivom::LoadStatus::Loaded);
    EXPECT_EQ(sizeOf("ship"), sf::Vector2u(5, 7));
    EXPECT_EQ(data->getInvGroupMapping().at("ship"), "Level");
    // With no result waiting, another update must not repeat the delivery: the count stays at 1.
    queue->update();
    EXPECT_EQ(listener.results.size(), 1u);
}

TEST_F(ResourceBackgroundQueueTest, LoadedFlagIsSetAtPostAndAListenerAddedBeforeDeliveryIsTold)
{
    // The image is made by hand and asked to load itself. Delivery puts this very pointer into the
    // manager's table, as the last check shows, so the test does not delete it.
    Image* image = new Image("boat", picture("boat.png"));
    const RequestId id = image->load(true);
    EXPECT_GT(id, LoadRequest::completed);
    // True although no job has run yet: the flag says that a load was asked for, not that pixels
    // are there. Code that needs the picture has to wait for the delivery.
    EXPECT_TRUE(image->isLoaded());
    ASSERT_TRUE(workOnce());
    RecordingListener late;
    // Listeners are looked up at delivery and not copied at posting, so one added after the job
    // has finished is still told, with the id that load returned.
    image->addListener(&late);
    queue->update();
    ASSERT_EQ(late.results.size(), 1u);
    EXPECT_EQ(late.results[0].id, id);
    EXPECT_EQ(data->getImages().at("boat").get(), image);
}

TEST_F(ResourceBackgroundQueueTest, RequestIdsAreDistinct64BitCountsAndASecondLoadOfANameJoinsTheFirst)
{
    static_assert(std::is_same<RequestId, std::int64_t>::value, "request ids are 64-bit");
    RecordingListener first, second;
    RequestId previous = LoadRequest::completed;
    for (const char* name : {"a", "b", "c", "d"})
    {
        const RequestId id = data->loadImage(name, picture(std::string(name) + ".png"), &first, true);
        EXPECT_GT(id, previous) << name;
        previous = id;
    }
    // Ids grow by one per posted request. If a gets n, then b, c and d get n+1, n+2 and n+3;
    // previous is d's n+3, so previous - 2 is b's id. The second load of b therefore posted
    // nothing and just added its listener to the job already out.
    EXPECT_EQ(data->loadImage("b", dir.path() + "b.png", &second, true), previous - 2);

    while (workOnce())
        queue->update();
    // More updates than needed, to show that the joined load brings no fifth delivery: first ends
    // with four results and second with one.
    for (int frame = 0; frame < 4; ++frame)
        queue->update();
    EXPECT_EQ(first.results.size(), 4u);
    ASSERT_EQ(second.results.size(), 1u);
    EXPECT_EQ(second.results[0].name, "b");
}

TEST_F(ResourceBackgroundQueueTest, RefusedRequestsAreFailures)
{
    const std::string ship = picture("ship.png");
    ASSERT_EQ(data->loadImage("ship", ship), LoadRequest::completed);

    // A Load of a name that has an image, an Unload of an image the manager does not hold.
    EXPECT_EQ((new Image("ship", ship))->load(true), LoadRequest::refused);
    // The request carries an empty handle, so there is no held image that the job could unload,
    // and the queue turns it down at posting.
    EXPECT_EQ(queue->postRequest(LoadRequest(mivom::LoadRequestKind::Unload, "ghost", "", DataManager::ImageHandle())),
              LoadRequest::refused);
    // A file that does not exist is noticed while posting: the caller gets 0 at once, and no group
    // record is left for the name.
    EXPECT_EQ(data->loadImage("missing", dir.path() + "missing.png", nullptr, true), 0);
    EXPECT_EQ(data->getInvGroupMapping().count("missing"), 0u);

    // Posting the unload already takes the name out of the manager, so the same call right after
    // it finds nothing to unload and returns 0, though no worker has run.
    EXPECT_GT(data->unloadImage("ship", nullptr, true), LoadRequest::completed);
    EXPECT_EQ(data->unloadImage("ship", nullptr, true), 0);
    EXPECT_FALSE(queue->hasPendingResults());
}

TEST_F(ResourceBackgroundQueueTest, BackgroundLoadOfARegisteredNameSaysSoAndStillPostsItsRequest)
{
    const std::string ship = picture("ship.png");
    ASSERT_EQ(data->loadImage("ship", ship), LoadRequest::completed);
    // The request goes to the queue either way; the queue refuses a name that has an image.
    const struct
    {
        std::string name;
        std::string output;
        bool queued;
    } cases[] = {
        {"ship", "[Resource] Image already registered\n", false},
        {"boat", "", true},
    };
    for (const auto& c : cases)
    {
        // The capture surrounds the load alone, so that output from the job or the delivery
        // further down cannot mix with the expected text.
        testing::internal::CaptureStdout();
        const RequestId id = (new Image(c.name, ship))->load(true);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.name;
        EXPECT_EQ(queue->isRequestLive(id), c.queued) << c.name;
        if (!c.queued)
        {
            EXPECT_EQ(id, LoadRequest::refused) << c.name;
            continue;
        }
        LoadRequest posted;
        // Taken off the queue by hand instead of through workOnce, so that the fields of the
        // request can be compared before the job runs.
        ASSERT_TRUE(queue->popRequest(posted)) << c.name;
        EXPECT_EQ(posted.id, id);
        EXPECT_EQ(posted.name, c.name);
        EXPECT_EQ(posted.kind, mivom::LoadRequestKind::Load);
        EXPECT_FALSE(queue->hasPendingRequests());
        queue->pushResult(mivom::ResourceWorker::runJob(posted, nullptr));
        queue->update();
        EXPECT_EQ(data->getImages().count(c.name), 1u) << "the job was done and published";
    }
}

TEST_F(ResourceBackgroundQueueTest, FailedBackgroundLoadIsToldAndLeavesNoRecord)
{
    RecordingListener listener;
    // The file starts with a PNG signature but has no image after it. Because it exists, posting
    // accepts it, and the failure shows up in the job, unlike a missing file, which is refused
    // with 0 straight away.
    dir.write("broken.png", "\x89PNG\r\n\x1a\nbroken");
    ASSERT_GT(data->loadImage("broken", dir.path() + "broken.png", &listener, true), LoadRequest::completed);
    ASSERT_TRUE(workOnce());
    queue->update();
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_EQ(listener.results[0].status, mivom::LoadStatus::LoadFailed);
    EXPECT_EQ(data->getImages().count("broken"), 0u);
    EXPECT_EQ(data->getInvGroupMapping().count("broken"), 0u);
    // The group itself must go too, not just the name in it: an empty group left in the table
    // would fail here.
    EXPECT_TRUE(data->getGroupMapping().empty());
}

TEST_F(ResourceBackgroundQueueTest, BackgroundLoadReadsOtherFormatsAndTheDefinitionVariant)
{
    RecordingListener listener;
    data->loadImage("bitmap", picture("bitmap.bmp", 6, 2), &listener, true);
    picture("img/ship.png", 4, 3);
    // The -hd file lies beside the plain one and has twice its size. The load names ship.png, yet
    // 8x6 arrives instead of 4x3, so the size tells which of the two was read.
    picture("img/ship-hd.png", 8, 6);
    data->loadImage("ship", dir.path() + "img/ship.png", &listener, true);
    while (workOnce())
        queue->update();
    queue->update();
    ASSERT_EQ(listener.results.size(), 2u);
    EXPECT_EQ(sizeOf("bitmap"), sf::Vector2u(6, 2));
    EXPECT_EQ(sizeOf("ship"), sf::Vector2u(8, 6));
    // The image reports the path of the file that was really read, not the one the caller passed.
    EXPECT_EQ(data->getImage("ship")->getPath(), dir.path() + "img/ship-hd.png");
}

TEST_F(ResourceBackgroundQueueTest, RequestCancelledWhileWaitingIsDroppedUntold)
{
    // Both kinds of cancellation must end alike here, since the job never ran and there is no
    // image to keep or to unload.
    for (const bool unload : {true, false})
    {
        RecordingListener listener;
        const RequestId id = data->loadImage("ship", picture("ship.png"), &listener, true, "Level");
        queue->cancelRequest(id, unload);
        EXPECT_FALSE(workOnce()) << unload; // the worker passes over it
        queue->update();
        EXPECT_FALSE(queue->isRequestLive(id));
        EXPECT_FALSE(queue->hasPendingRequests());
        EXPECT_TRUE(listener.results.empty());
        EXPECT_TRUE(data->getImages().empty());
        // The group is recorded when a load is posted, before any job runs, so dropping the
        // request has to take that record back as well.
        EXPECT_TRUE(data->getInvGroupMapping().empty());
        // False means that the queue no longer remembers the cancellation: it was used up when the
        // request was dropped.
        EXPECT_FALSE(queue->removeCancellation(id));
    }
}

TEST_F(ResourceBackgroundQueueTest, RequestCancelledAfterItRanIsSwallowedAndKeptUnlessUnloadWasAsked)
{
    for (const bool unload : {true, false})
    {
        RecordingListener listener;
        const RequestId id = data->loadImage("ship", picture("ship.png"), &listener, true, "Level");
        ASSERT_TRUE(workOnce());
        // The result is already waiting, so the cancellation can no longer stop the work. It
        // silences the listener, and its flag decides about the image: true leaves 0 images and 0
        // group records, false leaves 1 of each.
        queue->cancelRequest(id, unload);
        queue->update();
        EXPECT_TRUE(listener.results.empty()) << unload;
        EXPECT_EQ(data->getImages().count("ship"), unload ? 0u : 1u) << unload;
        EXPECT_EQ(data->getInvGroupMapping().count("ship"), unload ? 0u : 1u) << unload;
        // Clears the name after the round that kept the image, so that no round can meet a "ship"
        // left by another.
        data->unloadImage("ship");
    }
}

TEST_F(ResourceBackgroundQueueTest, NameUnloadedWhileItsLoadIsOutIsNotBroughtBack)
{
    RecordingListener listener;
    const std::string ship = picture("ship.png");
    data->loadImage("ship", ship, &listener, true, "Level");
    // Asks for the same name in the foreground while the background job is still waiting, so the
    // unload below has something to remove and returns non-zero.
    data->loadImage("ship", ship, nullptr, false, "Level");
    EXPECT_NE(data->unloadImage("ship"), 0);
    ASSERT_TRUE(workOnce());
    queue->update();
    ASSERT_EQ(listener.results.size(), 1u);
    // The job itself succeeds, but its name was unloaded in the meantime. The listener still gets
    // its one answer, as a failure, and the image is not published.
    EXPECT_EQ(listener.results[0].status, mivom::LoadStatus::LoadFailed);
    EXPECT_TRUE(data->getImages().empty());
    EXPECT_TRUE(data->getInvGroupMapping().empty());
}

TEST_F(ResourceBackgroundQueueTest, OneFinishedJobIsDeliveredPerFrame)
{
    RecordingListener listener;
    for (const char* name : {"a", "b", "c"})
        data->loadImage(name, picture(std::string(name) + ".png"), &listener, true);
    // All three jobs finish before the first update, so three results wait together. Each update
    // then hands over one, and the count follows the frame number: 1, 2, 3. The last name being
    // "c" fits delivery in posting order.
    while (workOnce())
    {
    }
    for (std::size_t frame = 1; frame <= 3; ++frame)
    {
        queue->update();
        EXPECT_EQ(listener.results.size(), frame);
    }
    EXPECT_EQ(listener.results.back().name, "c");
}

TEST_F(ResourceBackgroundQueueTest, BackgroundUnloadForgetsTheImageAndTellsItsListenerOnce)
{
    ASSERT_EQ(data->loadImage("ship", picture("ship.png"), nullptr, false, "Level"), LoadRequest::completed);
    // This handle is taken before the unload and outlives it. The manager forgets the name, but
    // the image stays usable for whoever still holds it, which the 4x3 size at the end proves.
    const DataManager::ImageHandle held = data->getImage("ship");
    RecordingListener listener;
    const RequestId id = data->unloadImage("ship", &listener, true);
    EXPECT_GT(id, LoadRequest::completed);
    // The name is gone as soon as the unload is posted, before the worker has touched the job.
    EXPECT_EQ(data->getImage("ship").get(), nullptr);
    ASSERT_TRUE(workOnce());
    queue->update();
    queue->update();
    ASSERT_EQ(listener.results.size(), 1u);
    EXPECT_EQ(listener.results[0].status, mivom::LoadStatus::Unloaded);
    EXPECT_TRUE(data->getInvGroupMapping().empty());
    EXPECT_TRUE(data->getGroupMapping().empty());
    EXPECT_EQ(held.getImage()->getSize(), sf::Vector2u(4, 3));
}

namespace
{
    // At namespace scope because rememberResult is a free function with nowhere else to keep what
    // it hears. It outlives the test, so the test empties it first.
    std::vector<LoadResult> calledBack;

    void rememberResult(const LoadResult& result)
    {
        calledBack.push_back(result);
    }
}

TEST_F(ResourceBackgroundQueueTest, CompletionCallbackHearsOfBackgroundLoadAndUnload)
{
    calledBack.clear();
    EXPECT_GT(data->loadImageWithCallback("ship", picture("ship.png"), &rememberResult, true, "Level"),
              LoadRequest::completed);
    ASSERT_TRUE(workOnce());
    queue->update();
    ASSERT_EQ(calledBack.size(), 1u);
    EXPECT_EQ(calledBack[0].status, mivom::LoadStatus::Loaded);
    // The name is held, so this returns completed without a job and without a call: after the
    // unload below the total is 2, one for the first load and one for the unload, with nothing in
    // between.
    EXPECT_EQ(data->loadImageWithCallback("ship", dir.path() + "ship.png", &rememberResult, true), LoadRequest::completed);

    EXPECT_GT(data->unloadImageWithCallback("ship", &rememberResult, true), LoadRequest::completed);
    ASSERT_TRUE(workOnce());
    queue->update();
    ASSERT_EQ(calledBack.size(), 2u);
    EXPECT_EQ(calledBack[1].status, mivom::LoadStatus::Unloaded);
    EXPECT_TRUE(data->getImages().empty());
}

TEST_F(ResourceBackgroundQueueTest, WorkerThreadLoadsAGroupInTheBackgroundThenTheGroupIsUnloaded)
{
    for (const char* name : {"a", "b", "c"})
        data->registerResource("image", name, picture(std::string(name) + ".png", 16, 16), "Level");
    queue->startWorkers();

    RecordingListener listener;
    // Each entry maps a kind to a pair of name and path, so second.first is the name to load and
    // second.second its file. Registering alone loads nothing; the loads are posted here.
    for (const auto& entry : data->getResourceGroups().at("Level"))
        EXPECT_GT(data->loadImage(entry.second.first, entry.second.second, &listener, true, "Level"),
                  LoadRequest::completed);
    // A deadline, so that a worker that never finishes makes the size check below fail instead of
    // hanging the run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (listener.results.size() < 3 && std::chrono::steady_clock::now() < giveUp)
    {
        queue->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(listener.results.size(), 3u);
    std::set<std::string> told;
    for (const LoadResult& result : listener.results)
    {
        EXPECT_EQ(result.status, mivom::LoadStatus::Loaded);
        told.insert(result.name);
    }
    // Three results and three different names together mean that each image was told exactly once.
    // A set is compared, so the order of arrival does not matter.
    EXPECT_EQ(told, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(data->getImagesOfGroup("Level").size(), 3u);
    EXPECT_EQ(sizeOf("b"), sf::Vector2u(16, 16));

    data->unloadGroup("Level");
    EXPECT_TRUE(data->getImages().empty());
    EXPECT_TRUE(data->getGroupMapping().empty());
}

namespace
{
    class ResourceBackgroundQueueWithoutWindow : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            // The singletons go before the context in gl, so that whatever graphics objects they
            // hold are released while it still exists.
            testing_support::killResourceSingletons();
            gl.reset();
        }

        std::unique_ptr<sf::Context> gl;
    };
}

TEST_F(ResourceBackgroundQueueWithoutWindow, UpdateDropsCancelledRequestsButDeliversNothing)
{
    REQUIRE_GL(gl);
    testing_support::TempDir dir;
    testing_support::writeImage(dir.path() + "a.png", 2, 2);
    testing_support::writeImage(dir.path() + "b.png", 2, 2);
    DataManager* data = DataManager::getInstance();
    ResourceBackgroundQueue* queue = ResourceBackgroundQueue::getInstance();
    RecordingListener listener;
    const RequestId cancelled = data->loadImage("a", dir.path() + "a.png", &listener, true);
    data->loadImage("b", dir.path() + "b.png", &listener, true);
    queue->cancelRequest(cancelled, true);
    // Without a window the update still clears out the cancelled "a", so the next request taken is
    // "b". The finished job of "b" then stays in the queue as a pending result, and its listener
    // hears nothing.
    queue->update();
    EXPECT_FALSE(queue->isRequestLive(cancelled));

    LoadRequest request;
    ASSERT_TRUE(queue->popRequest(request));
    EXPECT_EQ(request.name, "b");
    queue->pushResult(mivom::ResourceWorker::runJob(request, nullptr));
    queue->update();
    EXPECT_TRUE(listener.results.empty());
    EXPECT_TRUE(queue->hasPendingResults());
}

TEST_F(ResourceBackgroundQueueTest, BackgroundDestroyedAfterItsImageArrivedIsToldNothing)
{
    // The background listens to its image; once it is gone, a later job of that image (here a
    // background unload) must not tell it.
    const std::string path = picture("sea.png", 3, 3);
    mivom::Background* shown = new mivom::Background();
    shown->setFilename(path);
    // The background loads its picture under the path as name, which is why the path is used below
    // to unload the image.
    shown->init();
    ASSERT_NE(shown->getRequestId(), 0);
    while (workOnce())
        queue->update();
    queue->update();
    ASSERT_TRUE(shown->isImageApplied());
    delete shown;

    RecordingListener other;
    ASSERT_NE(data->unloadImage(path, &other, true), 0);
    while (workOnce())
        queue->update();
    queue->update();
    EXPECT_EQ(other.results.size(), 1u) << "the unload ended and told its listeners";
}

TEST_F(ResourceBackgroundQueueTest, BackgroundDestroyedWhileItsImageLoadsLeavesTheJobsListeners)
{
    const std::string path = picture("sky.png", 6, 4);
    mivom::Background* background = new mivom::Background();
    background->setFilename(path);
    background->init();
    // Points at the resource whose load is still out. It is used only until the job is worked off,
    // because the test holds no handle that would keep the resource alive after that.
    mivom::Resource* loading = nullptr;
    ASSERT_NE(queue->findLiveLoad(path, loading), 0u);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getListeners().size(), 1u);
    delete background;
    // Deleting the background must take it off the unfinished load; otherwise the delivery below
    // would call an object that is gone.
    EXPECT_TRUE(loading->getListeners().empty());
    while (workOnce())
        queue->update();
    queue->update();
}

TEST_F(ResourceBackgroundQueueTest, RefusedBackgroundLoadIsAFailureAndRecordsNoGroup)
{
    // The callback form does not join a load of the name that is out: the queue refuses it.
    const std::string ship = picture("ship.png");
    const RequestId first = data->loadImage("ship", ship, nullptr, true, "Level");
    ASSERT_GT(first, LoadRequest::completed);
    EXPECT_EQ(data->loadImageWithCallback("ship", ship, nullptr, true, "Other"), 0);
    EXPECT_EQ(data->getGroupMapping().count("Other"), 0u);
    // The first load recorded its group at posting. The refused one must neither replace that
    // record nor leave a group "Other" behind.
    EXPECT_EQ(data->getInvGroupMapping().at("ship"), "Level");

    while (workOnce())
        queue->update();
    queue->update();
    EXPECT_EQ(sizeOf("ship"), sf::Vector2u(4, 3));
    EXPECT_EQ(data->getGroupMapping().count("Level"), 1u);
    EXPECT_EQ(data->getGroupMapping().count("Other"), 0u);
}

TEST_F(ResourceBackgroundQueueTest, CancelledUnloadIsDoneOnlyWhenItsLastCancellationAsksForIt)
{
    struct Case
    {
        const char* name;
        bool ranFirst;             ///< the worker did the job before it was cancelled
        std::vector<bool> unloads; ///< the cancellations, in order
        bool unloaded;
    };
    // The last cancellation wins, whatever came before: {true, false} keeps the image and {false,
    // true} unloads it, whether or not the worker had already run the job.
    const Case cases[] = {
        {"cancelled while waiting, keeping the image", false, {false}, false},
        {"cancelled while waiting, unloading it", false, {true}, true},
        {"cancelled after it ran, keeping the image", true, {false}, false},
        {"cancelled after it ran, unloading it", true, {true}, true},
        {"a later cancellation replaces an unloading one", false, {true, false}, false},
        {"a later cancellation replaces a keeping one", true, {false, true}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(data->loadImage("ship", picture("ship.png"), nullptr, false, "Level"), LoadRequest::completed);
        RecordingListener listener;
        // A handle of its own, since the tables may drop the image during the round while the
        // listener still has to be taken off it at the end.
        const DataManager::ImageHandle image = data->getImages().at("ship");
        image->addListener(&listener);
        // The image's own unload, which leaves the tables to the job.
        const RequestId id = image->unload(true);
        ASSERT_GT(id, LoadRequest::completed);
        if (c.ranFirst)
        {
            ASSERT_TRUE(workOnce());
        }
        for (const bool unload : c.unloads)
            queue->cancelRequest(id, unload);
        // False for either kind of row: a waiting job is passed over, and one that ran first has
        // already left the queue.
        EXPECT_FALSE(workOnce()) << "a cancelled job is not done";
        queue->update();
        queue->update();
        EXPECT_FALSE(queue->isRequestLive(id));
        EXPECT_TRUE(listener.results.empty());
        EXPECT_EQ(data->getImages().count("ship"), c.unloaded ? 0u : 1u);
        EXPECT_EQ(data->getInvGroupMapping().count("ship"), c.unloaded ? 0u : 1u);
        // The listener lives for one round only. It is removed before the foreground unload below,
        // so that the image keeps no pointer to it.
        image->removeListener(&listener);
        data->unloadImage("ship");
    }
}
