/*
 * Exercises a Resource with small listeners that write to the shared list `told`, so that a test
 * can compare who was told and in which order. The fixture empties the list before a test and
 * shuts the resource singletons down after it, as a load may have started them. The tests cover
 * the listener list, telling listeners while that list changes, copying, and loads that fail or
 * are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Resources/Resource.h"
#include "Resources/ResourceListener.h"
#include "Resources/ResourceTestSupport.h"

using mivom::LoadResult;
using mivom::Resource;

namespace
{
    std::vector<std::string> told;

    /// Writes its name into `told` when it hears of a job.
    class NamedListener : public Resource::Listener
    {
    public:
        explicit NamedListener(const std::string& name) : name(name) {}
        void onResourceEvent(const LoadResult&) override { told.push_back(name); }

    private:
        std::string name;
    };

    /// Takes another listener off the resource while it is told.
    class RemovingListener : public Resource::Listener
    {
    public:
        RemovingListener(Resource& resource, Resource::Listener* other) : resource(resource), other(other) {}
        void onResourceEvent(const LoadResult&) override
        {
            told.push_back("remover");
            // The removal happens inside notifyListeners, while the resource is still going
            // through its listeners, so that loop has to stand a list that shrinks under it.
            resource.removeListener(other);
        }

    private:
        Resource& resource;
        Resource::Listener* other;
    };

    void callback(const LoadResult&)
    {
        told.push_back("callback");
    }

    class ResourceTest : public ::testing::Test
    {
    protected:
        void SetUp() override { told.clear(); }
        void TearDown() override { testing_support::killResourceSingletons(); }
    };
}

TEST_F(ResourceTest, ListenerIsKeptOnceAndRemovingAnAbsentOneChangesNothing)
{
    Resource resource("hero", "img/hero.png");
    NamedListener a("a"), b("b");
    resource.addListener(&a);
    resource.addListener(&b);
    resource.addListener(&a);
    resource.removeListener(&a);
    resource.removeListener(&a);
    resource.addListener(&a);
    // The list goes from [a, b] to [b] at the first removal, stays [b] at the second, and ends as
    // [b, a] because a comes back at the end.
    ASSERT_EQ(resource.getListeners().size(), 2u);
    EXPECT_EQ(resource.getListeners().front(), &b);
    EXPECT_FALSE(resource.isLoaded());
}

TEST_F(ResourceTest, ListenersAreToldInOrderThenTheCallbackAndOneRemovedMeanwhileIsNot)
{
    Resource resource("hero", "img/hero.png");
    NamedListener a("a"), c("c");
    RemovingListener remover(resource, &c);
    resource.addListener(&a);
    resource.addListener(&remover);
    resource.addListener(&c);
    resource.setCallback(&callback);
    resource.notifyListeners(LoadResult());
    // c was third in line, but the remover took it off before its turn.
    EXPECT_EQ(told, (std::vector<std::string>{"a", "remover", "callback"}));
}

TEST_F(ResourceTest, CopyKeepsTheListenersAndNameButIsANewObject)
{
    Resource resource("hero", "img/hero.png");
    NamedListener a("a");
    resource.addListener(&a);
    resource.setLoaded(true);
    resource.markOwnedByHandle();
    const Resource copy(resource);
    EXPECT_EQ(copy.getName(), "hero");
    EXPECT_EQ(copy.getPath(), "img/hero.png");
    EXPECT_TRUE(copy.isLoaded());
    EXPECT_EQ(copy.getListeners().size(), 1u);
    // The mark belongs to the one object a handle holds, so it is not copied although the loaded
    // state is.
    EXPECT_FALSE(copy.isOwnedByHandle());
}

TEST_F(ResourceTest, ForegroundLoadOfAResourceThatIsNoImageFailsAndASecondOwnerIsRefused)
{
    // The load takes ownership: the failed resource goes with its request.
    EXPECT_EQ((new Resource("plain", "plain.png"))->load(false), 0);
    EXPECT_TRUE(mivom::DataManager::getInstance()->getImages().empty());

    Resource owned("owned", "owned.png");
    // The mark keeps both loads from taking over an object that lives on the stack.
    owned.markOwnedByHandle();
    testing::internal::CaptureStdout();
    EXPECT_EQ(owned.load(false), 0);
    EXPECT_EQ(owned.load(true), mivom::LoadRequest::refused);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot be loaded again"), std::string::npos);
}
