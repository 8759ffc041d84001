// Opening a link, the main-thread queue, the system locale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/LinkOpener.hpp"
#include "engine/platform/MainThreadQueue.hpp"
#include "engine/platform/SystemLocale.hpp"
#include "tests/support/LinkRecorder.hpp"
#include "tests/support/LocaleEnvironment.hpp"

namespace ef {
namespace {

TEST(LinkOpenerTest, TheAddressIsTheOpenersOneArgumentAndAFailedStartIsReported) {
    test::LinkRecorder opener;
    log::LogCapture logs;
    const std::string url = "https://store.test/a?id=x;b=$(id)";
    EXPECT_TRUE(LinkOpener::Open(url, opener.program));
    EXPECT_FALSE(LinkOpener::Open(url, opener.program + "-missing"));

    const auto launched = opener.Opened(1);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{opener.program, url}))
        << "the address reaches the program whole: no shell read its ; or $(...)";
    // The address is logged on each call, whether or not the program starts, hence 2 lines for one
    // launch.
    EXPECT_EQ(logs.Count("open url: " + url), 2);
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "the desktop's opener (" + opener.program +
                                                       "-missing) could not be started"));
}

TEST(MainThreadQueueTest, TasksRunInPostingOrderAndWhatTheyPostWaitsForTheNextDrain) {
    // The queue is reached through static calls and so is shared by the whole process; a task left
    // by an earlier test would upset the counts below.
    MainThreadQueue::Clear();
    std::vector<int> ran;
    MainThreadQueue::Post([&] { ran.push_back(1); });
    MainThreadQueue::Post([&] {
        ran.push_back(2);
        MainThreadQueue::Post([&] { ran.push_back(3); });
    });
    MainThreadQueue::Post({});  // an empty task is not queued
    EXPECT_EQ(MainThreadQueue::PendingCount(), 2);
    EXPECT_EQ(MainThreadQueue::Drain(), 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    MainThreadQueue::Post([&] { ran.push_back(4); });
    // Clear drops task 4 unrun, so the drain finds 0 and no task that refers to the local vector
    // outlives it.
    MainThreadQueue::Clear();
    EXPECT_EQ(MainThreadQueue::Drain(), 0);
}

TEST(SystemLocaleTest, LcAllThenLcMessagesThenLangAndAnEmptyValueCountsAsUnset) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* name;
    };
    // A null leaves its variable unset, while an empty string sets it to nothing. In the fourth
    // row LC_ALL wins with C although the other two are set; in the last both empty values are
    // passed over and LANG decides.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "pt_BR.UTF-8", "pt_BR.UTF-8"},
        {nullptr, "vi_VN", "pt_BR.UTF-8", "vi_VN"},
        {"C", "vi_VN", "pt_BR.UTF-8", "C"},
        {"", "", "en_GB.UTF-8", "en_GB.UTF-8"},
    };
    for (const Case& c : cases) {
        // Made anew for each row so that no value carries over; the first row relies on all three
        // variables starting unset.
        ef::test::LocaleEnvironment env;
        if (c.lcAll) env.Set("LC_ALL", c.lcAll);
        if (c.lcMessages) env.Set("LC_MESSAGES", c.lcMessages);
        if (c.lang) env.Set("LANG", c.lang);
        EXPECT_EQ(SystemLocale::Name(), c.name) << c.name;
    }
}

}  // namespace
}  // namespace ef
