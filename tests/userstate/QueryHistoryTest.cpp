// The query history: its order, duplicates, the limit, and the walk Up and Down make through it.

#include "QueryHistory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

// Remember puts a query first and drops any earlier equal copy. Queries are compared byte for
// byte, so a difference in letter case makes a separate entry. An empty query and one of 4096
// bytes are ignored, while one of 4095 bytes is kept.
TEST(QueryHistory, RememberKeepsTheNewestFirstEachOnce) {
    const struct {
        const char* name;
        Entries remembered; // in the order the queries were sent
        Entries want;       // most recent first
    } cases[] = {
        {"order", {"a.jp", "b.jp", "c.jp"}, {"c.jp", "b.jp", "a.jp"}},
        {"a repeat moves to the front", {"a.jp", "b.jp", "a.jp"}, {"a.jp", "b.jp"}},
        {"the same twice is one", {"a.jp", "a.jp"}, {"a.jp"}},
        {"letter case makes another query", {"a.jp", "A.JP"}, {"A.JP", "a.jp"}},
        {"an empty query is not kept", {"a.jp", ""}, {"a.jp"}},
        {"nor one of 4096 bytes",
         {std::string(4096, 'x'), std::string(4095, 'y')},
         {std::string(4095, 'y')}},
        {"bytes as they are",
         {"日本.jp", " a "},
         {" a ", "日本.jp"}},
    };
    for (const auto& c : cases) {
        TQueryHistory history;
        for (const std::string& query : c.remembered)
            history.Remember(query);
        EXPECT_EQ(history.Entries(), c.want) << c.name;
    }
}

// After 502 queries, q0 and q1 are gone: q501 is the newest and q2 the oldest of the 500 kept.
TEST(QueryHistory, AtMost500TheOldestGo) {
    TQueryHistory history;
    for (int i = 0; i < 502; ++i)
        history.Remember("q" + std::to_string(i));
    ASSERT_EQ(history.Entries().size(), 500u);
    EXPECT_EQ(history.Entries().front(), "q501");
    EXPECT_EQ(history.Entries().back(), "q2");
    // q100 is already held, so it only moves to the front; the count stays 500 and q2 stays last.
    history.Remember("q100"); // a repeat within the limit drops nothing else
    EXPECT_EQ(history.Entries().size(), 500u);
    EXPECT_EQ(history.Entries().back(), "q2");
}

// Building from a file's list keeps the first of equal entries, which is the newest, since the
// list runs newest first.
TEST(QueryHistory, EntriesFromAFileKeepTheFirstOfEqualOnes) {
    const TQueryHistory history(Entries{"c", "b", "c", "a"});
    EXPECT_EQ(history.Entries(), (Entries{"c", "b", "a"}));
}

// One step of a walk: Up or Down with the box showing `shown`, and what the box shows after.
struct Step {
    enum { Up, Down } key;
    std::string shown;
    std::optional<std::string> want; // none: the box keeps its text
};

// Older steps from the newest entry towards the oldest and returns nullopt past the last. Newer
// steps back, and past the newest it returns the text shown when the walk began. If the shown text
// is not what the walk last gave, Up begins a new walk and saves that text. In the fourth case b2
// is saved this way and the final Down gives it back. Down with changed text just ends the walk.
TEST(QueryHistory, UpAndDownWalkAsAShellDoes) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"up through all and no further",
         {{Step::Up, "", "c"}, {Step::Up, "c", "b"}, {Step::Up, "b", "a"}, {Step::Up, "a", {}}}},
        {"down past the newest gives back the half-typed text",
         {{Step::Up, "exa", "c"},
          {Step::Up, "c", "b"},
          {Step::Down, "b", "c"},
          {Step::Down, "c", "exa"},
          {Step::Down, "exa", {}}}},
        {"down with no walk does nothing", {{Step::Down, "typed", {}}}},
        {"a changed text starts the walk again from there",
         {{Step::Up, "", "c"},
          {Step::Up, "c", "b"},
          {Step::Up, "b2", "c"},
          {Step::Down, "c", "b2"}}},
        {"down after a change ends the walk",
         {{Step::Up, "x", "c"}, {Step::Down, "c!", {}}, {Step::Up, "c!", "c"}}},
    };
    for (const auto& c : cases) {
        TQueryHistory history(Entries{"c", "b", "a"});
        int n = 0;
        for (const Step& step : c.steps) {
            const auto got =
                step.key == Step::Up ? history.Older(step.shown) : history.Newer(step.shown);
            EXPECT_EQ(got, step.want) << c.name << ", step " << n++;
        }
    }
}

// Remember and Clear both end a walk. After Remember, Newer has nothing to return and Older starts
// again from the newest; after Clear there is nothing to walk.
TEST(QueryHistory, RememberAndClearEndTheWalk) {
    TQueryHistory history(Entries{"b", "a"});
    EXPECT_EQ(history.Older("new"), "b");
    history.Remember("b");
    EXPECT_EQ(history.Newer("b"), std::nullopt);
    EXPECT_EQ(history.Older("typed"), "b");
    history.Clear();
    EXPECT_TRUE(history.Entries().empty());
    EXPECT_EQ(history.Older("typed"), std::nullopt);
    EXPECT_EQ(history.Newer("typed"), std::nullopt);
}

} // namespace
