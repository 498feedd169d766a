/*
 * Checks the engine's basic services: text conversion, finding resource files and stored settings.
 * They share the demand that bad input, whether broken text, an odd path or a damaged file, gives
 * a defined result instead of a failure.
 */
#include <fstream>

#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Utf8.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

TEST(Utf8, RoundTripsAndReplacesWhatIsInvalid) {
    EXPECT_EQ(utf8::decode("aé妖😀"), U"aé妖😀");
    EXPECT_EQ(utf8::encode(U"aé妖😀"), "aé妖😀");
    // Cut, a stray continuation, overlong, a surrogate, beyond the last code point.
    for (const std::string_view bad : {"\xE5\xA6", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        // Each invalid byte becomes one replacement character, not each broken sequence, and
        // decoding goes on right after it, so the final a survives.
        EXPECT_EQ(utf8::decode(std::string(bad) + "a"), std::u32string(bad.size(), U'\uFFFD') + U"a");
    }
}

TEST(FileUtils, FindsNothingOutsideTheSearchPaths) {
    const support::TempDir root;
    std::filesystem::create_directory(root.path() / "res");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(root.path() / "res/inside") << "in";
    std::ofstream(root.path() / "secret") << "out";
    FileUtils files(root.path(), root.path());
    files.addSearchPath("src/");
    files.addSearchPath("res/");

    EXPECT_EQ(files.readResource("inside"), "in");
    // A name may also begin with the search path itself.
    EXPECT_EQ(files.readResource("res/inside"), "in");
    const std::string absolute = root.path() / "secret";
    // The file secret does exist in the root, so these fail because of where it lies. The name
    // with a zero byte is given its length of 8; a C call would cut it to the existing name
    // inside.
    for (const std::string& name : {absolute, {"secret"}, {"../secret"}, {"res/../secret"}, {"inside\0x", 8}, {}}) {
        EXPECT_FALSE(files.isFileExist(name)) << name;
    }
}

TEST(UserDefault, KeepsTypedValuesAcrossRunsAndSurvivesADamagedFile) {
    const support::TempDir dir;
    const auto file = dir.path() / "values";
    std::ofstream(file) << "{ damaged";
    // A file that cannot be parsed counts as empty and must not stop new values from being saved.
    UserDefault first(file);
    first.set("count", std::int64_t{3});
    first.set("ratio", 2.0);
    first.set("name", "阿宝");

    // The first object is still alive here, so set must already have written to the file; waiting
    // for the destructor would be too late.
    UserDefault second(file);
    EXPECT_EQ(second.get<std::int64_t>("count"), 3);
    EXPECT_EQ(second.get<double>("ratio"), 2.0);
    EXPECT_EQ(second.get<std::string>("name"), "阿宝");
    // The stored value is a string, and asking with a bool must neither convert it nor throw.
    EXPECT_TRUE(second.get("name", true)) << "a value of another type gives the fallback";
}

} // namespace
} // namespace engine
