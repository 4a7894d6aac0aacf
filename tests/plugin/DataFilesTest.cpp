// The rule file and the log file.
#include <gmock/gmock.h>

#include "foundation/TmyFile.h"
#include "plugin/filter/RuleFile.h"
#include "plugin/logger/LogFile.h"
#include "support/ScratchFolder.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DataFiles : public testing::Test {
protected:
    std::string PathOf(const char* name) const { return (folder_ / name).string(); }
    // Counts the entries directly in the folder; a subfolder counts as one, whatever it holds.
    std::ptrdiff_t FileCount() const {
        return std::distance(std::filesystem::directory_iterator(folder_.Path()), {});
    }

    ScratchFolder folder_;
};

// Share mode 0 makes other attempts to open the file fail for as long as the result lives, hence
// the inner blocks in the tests. OPEN_ALWAYS creates the file if there is none.
TmyFile Unshared(const std::string& path) {
    return {path, GENERIC_WRITE, OPEN_ALWAYS, 0};
}

}  // namespace

TEST_F(DataFiles, RulesAreSavedOnAFreshAccountAndTheLastOneTakesTheFileWithIt) {
    const std::string path = PathOf(R"(Tarvex\APCO2\rules.txt)");
    RuleFile file(path);
    EXPECT_THAT(file.Load(), IsEmpty());
    file.Save({"one", "two"});
    EXPECT_EQ(FileContents(path), "one\r\ntwo\r\n");
    EXPECT_THAT(file.Load(), ElementsAre("one", "two"));
    file.Save({"two"});
    EXPECT_EQ(FileContents(path), "two\r\n");
    // An empty list deletes the file instead of leaving an empty one.
    file.Save({});
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DataFiles, RulesThatCouldNotBeReadAreNotLost) {
    const std::string path = PathOf("rules.txt");
    SetFileContents(path, "old\r\n");
    RuleFile file(path);
    {
        const TmyFile inUse = Unshared(path);
        EXPECT_THAT(file.Load(), IsEmpty());
        file.Save({"dropped"});
    }
    // An empty list would normally delete the file. Here the rules on disk were never read, so
    // they have to survive it.
    file.Save({});
    EXPECT_EQ(FileContents(path), "old\r\n");
    file.Save({"old", "new"});
    EXPECT_EQ(FileContents(path), "old\r\nnew\r\n");
}

TEST_F(DataFiles, ASaveThatFailsLeavesTheOldRulesWhole) {
    const std::string path = PathOf("rules.txt");
    SetFileContents(path, "old\r\n");
    RuleFile file(path);
    // The rules are read first, so that a failed read, as in the test above, is not what protects
    // them here.
    file.Load();
    {
        const TmyFile inUse = Unshared(path);
        file.Save({"new"});
    }
    // No draft is left beside the rules. This has to be checked before the next block, where
    // Unshared itself creates the ".new" file.
    EXPECT_EQ(FileCount(), 1);
    {
        const TmyFile draftInUse = Unshared(path + ".new");
        file.Save({"new"});
    }
    EXPECT_EQ(FileContents(path), "old\r\n");
}

TEST_F(DataFiles, TwoLoggersShareAFileWithoutLosingLines) {
    const std::string path = PathOf(R"(new\folder\log.csv)");
    EXPECT_FALSE(LogFile::CanOpen(path));
    LogFile first;
    LogFile second;
    ASSERT_TRUE(first.Open(path) && second.Open(path));
    // && runs the writes from left to right, which fixes the order of the lines in the file.
    EXPECT_TRUE(first.WriteLine("1") && second.WriteLine("2") && first.WriteLine("3"));
    EXPECT_EQ(FileContents(path), "1\r\n2\r\n3\r\n");
}

TEST_F(DataFiles, AFullLogIsRenamedOrElseGoesOnGrowing) {
    for (const char* name : {"log.csv", "log.txt"}) {
        SetFileContents(PathOf(name), "old\r\n");
        LogFile file(12);
        ASSERT_TRUE(file.Open(PathOf(name)));
        // The file holds 5 bytes, "a" with its line ending makes 8, and "bb" would bring it to the
        // limit of 12. So log.csv is renamed and "bb" begins a new one, while log.txt keeps its
        // name and takes the line.
        EXPECT_TRUE(file.WriteLine("a") && file.WriteLine("bb"));
    }
    EXPECT_EQ(FileContents(PathOf("log.csv")), "bb\r\n");
    EXPECT_EQ(FileContents(PathOf("log.txt")), "old\r\na\r\nbb\r\n");

    std::filesystem::remove(PathOf("log.csv"));
    std::filesystem::remove(PathOf("log.txt"));
    ASSERT_EQ(FileCount(), 1);
    EXPECT_EQ(FileContents(*std::filesystem::directory_iterator(folder_.Path())), "old\r\na\r\n");
}
