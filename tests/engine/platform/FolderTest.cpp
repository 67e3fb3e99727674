/*
 * Checks that a Folder reads, writes and removes only what is its own, even where links, pipes or
 * whole trees have been planted at the names it uses. Two temporary folders serve for this: one is
 * handed to Folder, the other holds the files that the planted links lead to. Most tests list the
 * outside folder before and after, so that a single write or removal through a link shows as a
 * difference.
 */
#include "engine/platform/Files.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::UnorderedElementsAre;
using Entries = std::map<std::string, std::string>;

/// A folder of the game's, and one outside it that what is planted in the game's leads to.
class FolderTest : public testing::Test {
protected:
    FolderTest()
    {
        outside.write("secret", "outside");
        outside.write("folder/file", "outside too");
    }

    // Something to put at a given path, with a name for it that appears in the messages of a
    // failed check.
    struct Plant {
        const char* what;
        std::function<void(const std::string& at)> plant;
    };

    // The order matters: another test picks the link to a folder by its index, 1. The lambdas copy
    // the paths they need, since the locals are gone when they run.
    std::vector<Plant> plants() const
    {
        const std::string secret = outside.path("secret");
        const std::string folder = outside.path("folder");
        return {
            {"a link to a file", [=](const std::string& at) { fs::create_symlink(secret, at); }},
            {"a link to a folder", [=](const std::string& at) { fs::create_symlink(folder, at); }},
            // Written through, it would make a file outside.
            {"a link to nothing",
             [made = outside.path("made")](const std::string& at) { fs::create_symlink(made, at); }},
            {"a hard link", [=](const std::string& at) { fs::create_hard_link(secret, at); }},
            {"a pipe", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
            {"a folder holding links and hard links",
             [=](const std::string& at) {
                 // Puts links at several depths, so that removing the tree has to unlink each one
                 // without entering it, and has to drop the hard link without touching the
                 // contents it shares with the outside file.
                 fs::create_directories(at + "/inner/deeper");
                 std::ofstream(at + "/file") << "planted";
                 fs::create_symlink(folder, at + "/inner/link");
                 fs::create_symlink(secret, at + "/link");
                 fs::create_hard_link(secret, at + "/inner/deeper/hard");
             }},
        };
    }

    const support::TempFolder home;
    const support::TempFolder outside;
};

TEST_F(FolderTest, NothingPlantedAtANameIsReadOrWrittenThroughAndItGivesWayToWhatIsStoredThere)
{
    const Entries untouched = support::entriesUnder(outside.path());
    const Folder folder(home.path());
    for (const auto& [what, plant] : plants()) {
        SCOPED_TRACE(what);
        // The three names meet three operations: a replacement at the very name, a replacement of
        // "draft" beside an occupied "draft.new", and a removal. The listing below shows that
        // "draft.new" must be gone afterwards too.
        plant(home.path("stored"));
        plant(home.path("draft.new"));
        plant(home.path("removed"));
        EXPECT_EQ(folder.read("stored", 1 << 20).outcome, PlainFile::Refused);
        EXPECT_TRUE(folder.read("stored", 1 << 20).bytes.empty());
        EXPECT_FALSE(folder.holdsPlainFile("stored"));

        EXPECT_TRUE(folder.replace("stored", "mine"));
        EXPECT_TRUE(folder.replace("draft", "mine too"));
        EXPECT_TRUE(folder.remove("removed"));
        EXPECT_EQ(support::entriesUnder(home.path()), (Entries{{"draft", "mine too"}, {"stored", "mine"}}));
        EXPECT_TRUE(folder.holdsPlainFile("stored"));
        EXPECT_EQ(support::entriesUnder(outside.path()), untouched);
        // The next kind is planted at the same names, and creating a link fails where something
        // already exists.
        fs::remove(home.path("stored"));
        fs::remove(home.path("draft"));
    }
}

TEST_F(FolderTest, OnlyAPlainFileOfItsOwnWithinTheSizeIsRead)
{
    home.write("plain", "1234");
    home.write("empty", "");
    const Folder folder(home.path());
    // The size limit is inclusive: four bytes are read with a limit of 4 and refused with 3. An
    // empty file is read successfully, yet does not count as held, while the limit has no bearing
    // on whether a file is held.
    const std::tuple<const char*, std::size_t, PlainFile::Outcome, bool> cases[] = {
        {"plain", 4, PlainFile::Read, true},
        {"plain", 3, PlainFile::Refused, true},
        {"empty", 4, PlainFile::Read, false},
        {"missing", 4, PlainFile::Absent, false},
    };
    for (const auto& [name, most, outcome, holds] : cases) {
        const PlainFile read = folder.read(name, most);
        EXPECT_EQ(read.outcome, outcome) << name << " " << most;
        EXPECT_EQ(read.bytes, outcome == PlainFile::Read ? *readFile(home.path(name)) : "") << name;
        EXPECT_EQ(folder.holdsPlainFile(name), holds) << name;
    }
    EXPECT_EQ(Folder().read("plain", 4).outcome, PlainFile::Absent) << "a closed folder";
    EXPECT_FALSE(Folder().replace("plain", "x"));
}

TEST_F(FolderTest, AFolderTooLargeOrTooDeepToRemoveAtOnceIsSetAsideAndLaterRunsRemoveIt)
{
    fs::create_directory(home.path("wide"));
    // The first tree is wide, with 5000 files in one folder, and the second is deep, with 40
    // levels and a link to the outside at its very bottom.
    for (int i = 0; i < 5000; ++i)
        std::ofstream(home.path("wide/") + std::to_string(i)) << i;
    std::string deep = home.path("deep");
    for (int level = 0; level < 40; ++level)
        deep += "/d";
    fs::create_directories(deep);
    fs::create_symlink(outside.path("folder"), deep + "/link");
    const Entries untouched = support::entriesUnder(outside.path());

    const Folder folder(home.path());
    // The replacement must succeed at once although the old tree cannot be removed in one go. It
    // is moved to another name instead, which is why more than two names are found below.
    EXPECT_TRUE(folder.replace("wide", "mine"));
    EXPECT_TRUE(folder.replace("deep", "mine"));
    EXPECT_EQ(support::entriesUnder(home.path())["wide"], "mine");
    EXPECT_GT(folder.names().size(), 2u) << "something was left aside";
    // One removal may again be too little for a whole tree, so up to four passes are allowed. The
    // names are listed afresh for each, and the result of a removal is not checked, as only the
    // final listing counts.
    for (int run = 0; run < 4; ++run)
        for (const std::string& name : folder.names())
            if (Folder::isSetAside(name))
                folder.remove(name);
    EXPECT_THAT(folder.names(), UnorderedElementsAre("wide", "deep"));
    EXPECT_EQ(support::entriesUnder(outside.path()), untouched);
}

TEST_F(FolderTest, AnInnerFolderIsNeverOpenedThroughALink)
{
    const Entries untouched = support::entriesUnder(outside.path());
    const Folder folder(home.path());
    const std::string link = "link to " + outside.path("folder");
    // Each case gives what is planted, what to do about it, whether the inner folder opens, and
    // how the name is listed afterwards: a folder as "folder", a link by its target, a file by its
    // contents. With Refuse the planted thing stays as it was, with Replace it gives way to a new
    // folder.
    const std::tuple<const char*, std::function<void(const std::string&)>, Folder::Planted, bool, std::string> cases[] =
        {
            {"nothing", [](const std::string&) {}, Folder::Refuse, true, "folder"},
            {"a folder", [](const std::string& at) { fs::create_directory(at); }, Folder::Refuse, true, "folder"},
            {"a link", plants()[1].plant, Folder::Refuse, false, link},
            {"a link", plants()[1].plant, Folder::Replace, true, "folder"},
            {"a file", [](const std::string& at) { std::ofstream(at) << "x"; }, Folder::Refuse, false, "x"},
            {"a file", [](const std::string& at) { std::ofstream(at) << "x"; }, Folder::Replace, true, "folder"},
        };
    for (const auto& [what, plant, planted, opens, after] : cases) {
        SCOPED_TRACE(std::string(what) + (planted == Folder::Replace ? ", replaced" : ", refused"));
        // Clears the last case. For a link this removes the link itself, not the folder it leads
        // to.
        fs::remove_all(home.path("inner"));
        plant(home.path("inner"));
        const Folder inner = folder.inner("inner", planted);
        EXPECT_EQ(inner.isOpen(), opens);
        // A folder that was not opened stores nothing, so both results must agree.
        EXPECT_EQ(inner.replace("stored", "mine"), opens);
        EXPECT_EQ(support::entriesUnder(home.path())["inner"], after);
    }
    EXPECT_EQ(support::entriesUnder(outside.path()), untouched);
}

} // namespace
} // namespace engine
