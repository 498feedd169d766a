/*
 * Tests the shared helpers: ids, sorts, values typed by their key, JSON files, coroutines and
 * generated accessors. The fixture calls init() before each of its tests, which also sets the ids
 * back. Many checks read the console as well as the result, so the order of calls that print
 * matters. Stored files lie in localData under the test's data directory.
 */
#include <nlohmann/json.hpp>

#include "engine/core/FileUtils.h"
#include "frameworks/global/Sort.h"
#include "frameworks/init.h"
#include "support/EngineTest.h"

namespace frameworks {
namespace {

using nlohmann::json;
using testing::ElementsAre;

class UtilitiesTest : public support::EngineTest {
protected:
    UtilitiesTest() { init(); }
};

TEST_F(UtilitiesTest, IdsStartAtTwoInEveryRun) {
    // init() runs in the loop's step, between the runs; without it the second run would go on at
    // 4.
    for (int run = 0; run < 2; ++run, init()) {
        EXPECT_EQ(GUtils.getUUID(), 2);
        EXPECT_EQ(GUtils.getUUID(), 3);
    }
}

TEST_F(UtilitiesTest, EverySortSorts) {
    using List = std::vector<int>;
    const std::function<void(List&)> sorts[] = {Sort::insertSort<List>, Sort::shellSort<List>, Sort::selectSort<List>,
                                                Sort::bubbleSort<List>, Sort::quickSort<List>};
    // Sizes from 0 cover the empty and the one-element list, and from 17 elements on the small
    // range of values makes duplicates certain.
    for (std::size_t size = 0; size < 40; ++size) {
        List mixed(size);
        std::ranges::generate(mixed, [&] { return random->between(0, 15); });
        List expected = mixed;
        std::ranges::sort(expected);
        for (const auto& sort : sorts) {
            List list = mixed;
            sort(list);
            EXPECT_EQ(list, expected) << &sort - sorts;
        }
    }

    struct Entry {
        // operator< leaves order out, so the three entries with key 2 are equal to a sort, and
        // order tells whether they kept their places.
        int key, order;
        bool operator<(const Entry& other) const { return key < other.key; }
    };
    std::vector<Entry> tied{{2, 1}, {2, 2}, {1, 0}, {2, 3}};
    EXPECT_TRUE(std::ranges::is_sorted(Sort::insertSort(tied), {}, &Entry::order));
}

TEST_F(UtilitiesTest, AKeysFirstLetterGivesItsType) {
    using Value = GData::Value;
    const struct {
        std::string key;
        Value given;
        std::optional<Value> read;
    } cases[] = {{"nLevel", 7.9, 7},
                 {"nText", "12", 12},
                 {"nHuge", 1e300, 0},
                 {"bMusic", true, true},
                 {"dRatio", 0.1, 0.1},
                 {"sName", 42, "42"},
                 {"fVolume", 0.1, double{0.1F}},
                 {"xOther", 1, std::nullopt},
                 {"", 1, std::nullopt}};
    // nLevel cuts 7.9 to 7, nHuge is beyond an int and reads as 0, and fVolume comes back as 0.1
    // rounded to a float, which is not the double 0.1. A key with an unknown letter reads as
    // nothing.
    for (const auto& [key, given, read] : cases) {
        GData::set(key, given);
        EXPECT_EQ(console.lines().back(), key.substr(0, 1));
        EXPECT_EQ(GData::get(key), read) << key;
    }
}

TEST_F(UtilitiesTest, StorageReplacesAFileWholeOrNotAtAll) {
    const auto file = dataDir.path() / "localData" / "notes";
    const json notes{{"名字", {1, 2}}};
    EXPECT_FALSE(GStorage.load("notes"));
    EXPECT_TRUE(console.printed("GameStorage.load() - file \"" + file.string() + "\" not found"));
    ASSERT_TRUE(GStorage.save(notes, "notes"));

    EXPECT_FALSE(GStorage.save("a text", "notes"));
    EXPECT_TRUE(console.printed("GameStorage.save() - listener return invalid data"));
    // A lone \xe5 begins a UTF-8 character that never ends, so the JSON library cannot write it
    // out as text.
    EXPECT_FALSE(GStorage.save({{"cut", "\xe5"}}, "notes"));
    // A folder with something in it takes the name notes.new, which makes the save after it fail;
    // notes must still hold what was saved first.
    std::filesystem::create_directories(file.string() + ".new/in the way");
    EXPECT_FALSE(GStorage.save({1}, "notes"));
    EXPECT_EQ(GStorage.load("notes").value(), notes);

    engine::replaceFile(file.parent_path() / "number", "5");
    engine::replaceFile(file.parent_path() / "broken", "{");
    EXPECT_EQ(GStorage.load("number").value(), 5);
    EXPECT_FALSE(GStorage.load("broken"));
    EXPECT_EQ(console.count("GameStorage.load() - invalid data"), 2);
}

TEST_F(UtilitiesTest, AStorageNameCannotLeaveItsFolder) {
    const auto outside = dataDir.path() / "save";
    engine::replaceFile(outside, "[1]");
    GStorage.save({1}, "a/b");
    // The absolute path is among the names because joining one to a folder with std::filesystem
    // drops the folder.
    for (const std::string name : {"../save", "a/../../save", outside.c_str(), "..", ".", ""}) {
        EXPECT_FALSE(GStorage.save({2}, name)) << name;
        EXPECT_FALSE(GStorage.load(name)) << name;
    }
    EXPECT_EQ(engine::readFile(outside), "[1]");
}

TEST_F(UtilitiesTest, ACoroutineResumedTooOftenStaysShut) {
    std::vector<int> steps;
    // The body may refer to walk inside walk's own initializer because it does not run before
    // start(), as the empty steps below confirm.
    GCoroutine walk(this, [&]() -> Job {
        steps.push_back(1);
        walk.start(); // is refused, as it is running
        co_await walk.yield();
        steps.push_back(2);
        throw std::runtime_error("tripped");
    });
    EXPECT_TRUE(steps.empty());
    walk.start();
    EXPECT_THAT(steps, ElementsAre(1));
    console.clear();

    // The first resume adds 2 and throws; the other three find the coroutine ended, yet print one
    // line between them.
    for (int i = 0; i < 4; ++i) walk.resume();
    EXPECT_THAT(steps, ElementsAre(1, 2));
    EXPECT_THAT(console.lines(), ElementsAre("coroutine failed: tripped", "coroutine failed: it is not suspended"));
}

struct Beast {
    GProperty(int, level, Level, 1);
    GProperty(std::string, name, Name, "fox");
    // Takes the place of the setter that GProperty would give, so 200 is stored as 90.
    void setLevel(int wanted) { level = std::min(wanted, 90); }
};

TEST(Property, LeavesAClassItsOwnAccessor) {
    Beast beast;
    beast.setName(beast.getName() + "!");
    beast.setLevel(200);
    EXPECT_EQ(beast.isName(), "fox!");
    EXPECT_EQ(beast.getLevel(), 90);
}

} // namespace
} // namespace frameworks
