/*
 * Checks how the packed resources are found, decrypted and unpacked, how failures are reported,
 * and where the key of the store comes from. The tests build archives, place them in a package
 * folder of their own, start the worker with unzipResources() and step the game until it reports
 * success or a failure. Simpler cases call unzipFile() directly and look at its result. Progress,
 * failure and root are kept in TolmiRes and the chosen root is also saved in the user data, so the
 * fixture launches the game and resets the saved root before each test.
 */
#include "Settings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "library/Routes.h"
#include "library/TolmiRes.h"
#include "library/TolmiUserData.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>
#include <minizip/zip.h>

#include <filesystem>

namespace fair {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using Entries = std::vector<std::pair<std::string, std::string>>;

/// Bytes that deflate a little, and to several pieces.
std::string noise(std::size_t size)
{
    std::string bytes(size, 0);
    // Values from 0 to 63 use six of a byte's eight bits, so deflating brings the text down to
    // about three quarters and no further.
    for (char& byte : bytes)
        byte = static_cast<char>(randomInt(0, 63));
    return bytes;
}

class UnpackTest : public support::GameTest {
protected:
    void SetUp() override
    {
        // The launch comes first because saving needs the key, which the launch sets.
        launch();
        TolmiUserData::SaveStringData("resourcespath", "");
    }

    /// Takes any name, which the zip program would not.
    std::string plainArchive(const Entries& entries, int method = 0) const
    {
        // Each call writes the same file anew and gives its bytes, so a caller can alter them or
        // put something in front.
        const std::string path = scratch.path("plain.zip");
        zipFile archive = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        for (const auto& [name, content] : entries) {
            // The method is passed as the compression level too: 0 stores the bytes as they are,
            // and Z_DEFLATED, which is 8, deflates at level 8.
            zipOpenNewFileInZip(archive, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, method, method);
            zipWriteInFileInZip(archive, content.data(), content.size());
            zipCloseFileInZip(archive);
        }
        zipClose(archive, nullptr);
        return *readFile(path);
    }

    /// "Resources/big", deflated and under the game's password with the tail "tail".
    std::string lockedArchive() const
    {
        scratch.write("Resources/big", big);
        // The program runs inside the scratch folder so that the names in the archive begin with
        // Resources/. The password is the head from the settings followed directly by the tail.
        const std::string command = format("cd '%s' && zip -qr -P '%stail' locked.zip Resources",
                                           scratch.path().c_str(), settings::passwordHead);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return *readFile(scratch.path("locked.zip"));
    }

    // Puts the archive and the tail of its password where the game looks for them in its package.
    // The head is compiled in, so a different tail is enough to make the password wrong.
    void ship(const std::string& archive, const std::string& passwordTail = "tail") const
    {
        scratch.write("package/internal/data/tolmi.app", archive);
        scratch.write("package/internal/data/log_xs.bdc", passwordTail);
        setPackageFolder(scratch.path("package"));
    }

    /// Does what the splash does, and gives the failure.
    std::string unpack()
    {
        // The work is done by a worker, so the game is stepped until one of the two outcomes
        // shows. The check after the wait makes sure that success and a failure are not reported
        // together.
        TolmiRes::unzipResources();
        EXPECT_TRUE(stepUntil([] { return TolmiRes::getUnzIsDone() || !TolmiRes::getUnzipFailure().empty(); }));
        EXPECT_EQ(TolmiRes::getUnzIsDone(), TolmiRes::getUnzipFailure().empty());
        return TolmiRes::getUnzipFailure();
    }

    // Unpacks beside the archive, into the folder "in", so a name that climbs one level would land
    // directly in home.
    bool unzip(const std::string& archive) const { return TolmiRes::unzipFile(home.write("in/a.zip", archive), true); }

    const std::string marker = settings::archiveMarker;
    const std::string big = noise(100'000) + std::string(100'000, 'x');
    support::TempFolder scratch;
};

TEST_F(UnpackTest, TheRealArchiveGivesWhatWasPacked)
{
    ASSERT_EQ(unpack(), "");
    EXPECT_EQ(TolmiRes::respath, home.path("Resources/"));
    EXPECT_EQ(TolmiUserData::LoadStringData("resourcespath", ""), TolmiRes::respath);
    EXPECT_EQ(TolmiRes::getUnzipProgress(), "(done)");
    EXPECT_FALSE(fileExists(home.path("dat.zip")));

    const fs::path packed = support::buildFolder() + "Resources";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(packed)) {
        if (entry.is_directory())
            continue;
        ++files;
        const std::string name = entry.path().lexically_relative(packed);
        EXPECT_TRUE(readFile(TolmiRes::respath + name) == readFile(entry.path())) << name;
    }
    // The total counts files and leaves folders out.
    EXPECT_EQ(TolmiRes::unzTotal, files);
}

TEST_F(UnpackTest, TheMarkerIsFoundAnywhereInItsRange)
{
    const std::string archive = lockedArchive();
    // Inserts into a copy, so the archive itself stays unmarked for the next case. Its 100,000
    // bytes of noise keep it well over 20,000 bytes long, as insert() needs for these positions.
    const auto markedAt = [&](std::size_t position) { return std::string(archive).insert(position, marker); };
    for (const std::string& shipped : {markedAt(0), markedAt(19'999), "123456" + archive}) {
        // An old file with other content lies in the way each time, so a match cannot come from
        // the round before and the unpacking has to overwrite.
        home.write("Resources/big", "left by an earlier version");
        ship(shipped);
        EXPECT_EQ(unpack(), "");
        EXPECT_TRUE(readFile(home.path("Resources/big")) == big);
    }
    ship(markedAt(20'000));
    EXPECT_NE(unpack(), "");
}

TEST_F(UnpackTest, FailuresReachTheSplash)
{
    const std::string good = marker + lockedArchive();
    std::string corrupted = good;
    // One flipped bit in the middle falls in the packed content of the big file, so the archive
    // still opens and the damage shows while unpacking.
    corrupted[good.size() / 2] ^= 1;
    for (const std::string& archive : {good.substr(0, good.size() / 2), corrupted, std::string("abc")}) {
        ship(archive);
        EXPECT_THAT(unpack(), HasSubstr("damaged"));
    }
    ship(good, "wrong");
    EXPECT_THAT(unpack(), HasSubstr("damaged"));

    ship(good);
    for (const char* name : {"Resources/big", "dat.zip"}) {
        fs::remove(home.path(name));
        // Every write to /dev/full fails as on a full disk. The first link stands where an
        // unpacked file goes, the second where the archive is copied to before it is unpacked.
        fs::create_symlink("/dev/full", home.path(name));
        EXPECT_THAT(unpack(), HasSubstr("cannot be saved")) << name;
    }
    removeFile("internal/data/tolmi.app");
    EXPECT_THAT(unpack(), HasSubstr("missing"));
}

TEST_F(UnpackTest, PlainArchivesWithFoldersOrNothing)
{
    // Two dots inside a name such as b..c do not climb, so that entry has to be accepted.
    EXPECT_TRUE(unzip(plainArchive({{"empty/", ""}, {"a/b..c/big", big}, {"nothing", ""}}, Z_DEFLATED)));
    EXPECT_TRUE(folderExists(home.path("in/empty")));
    EXPECT_TRUE(readFile(home.path("in/a/b..c/big")) == big);
    EXPECT_EQ(readFile(home.path("in/nothing")), "");

    EXPECT_TRUE(unzip(plainArchive({})));
    EXPECT_EQ(TolmiRes::getUnzipProgress(), "(0/0)");
    EXPECT_FALSE(fileExists(home.path("in/a.zip")));
}

TEST_F(UnpackTest, HostileNamesAndWrongChecksumsFail)
{
    std::string tooLong;
    // 74 repeats of seven characters give 518, the first length that is not below 512.
    while (tooLong.size() < 512)
        tooLong += "folder/";
    for (const std::string& name :
         {home.path("out"), tooLong + "out", {"../out"}, {"a/../../out"}, {"a\\..\\..\\out"}}) {
        EXPECT_FALSE(unzip(plainArchive({{"first", "1"}, {name, "2"}, {"last", "3"}}))) << name;
        // Unpacking stops at the refused second entry, which is counted, and the third is not
        // reached.
        EXPECT_EQ(TolmiRes::getUnzipProgress(), "(2/3)");
        EXPECT_FALSE(fileExists(home.path("out")));
    }

    std::string altered = plainArchive({{"file", "five stars"}});
    // The content is stored without compression, so the word can be found and exchanged for one of
    // the same length. The sizes still agree, and only the checksum tells.
    EXPECT_FALSE(unzip(altered.replace(altered.find("five"), 4, "nine")));
    EXPECT_FALSE(TolmiRes::getUnzIsDone());
    // After a failure the archive stays, while a successful unpacking deletes it.
    EXPECT_TRUE(fileExists(home.path("in/a.zip")));
}

TEST_F(UnpackTest, AStoredRootIsKept)
{
    TolmiUserData::SaveStringData("resourcespath", scratch.path());
    ship(marker + plainArchive({}));
    EXPECT_EQ(unpack(), "");
    EXPECT_EQ(TolmiRes::respath, scratch.path());
}

TEST_F(UnpackTest, TheSplashFindsTheResourcesAgainWhenTheDataFolderHasMoved)
{
    // The saved root names a folder that does not exist. The splash has to notice this, use the
    // folder under home and save that path instead.
    TolmiUserData::SaveStringData("resourcespath", scratch.path("former home/Resources/"));
    TolmiRes::respath.clear();
    show(routes::splash());
    store().setBool("assetLoaded", true);

    ASSERT_TRUE(stepUntil([this] { return runtime->screens().back() != "SceneSplash"; }));
    EXPECT_EQ(TolmiUserData::LoadStringData("resourcespath", ""), home.path("Resources/"));
    EXPECT_THAT(log.text(), testing::Not(HasSubstr("HILANG")));
}

TEST_F(UnpackTest, QuittingStopsTheWorker)
{
    // So many files keep the worker busy long enough to be interrupted halfway.
    Entries many;
    for (int i = 0; i < 5000; ++i)
        many.emplace_back(format("Resources/%d", i), "x");
    ship(marker + plainArchive(many));
    TolmiRes::unzipResources();
    // Waits for the first file, so that quitting meets a worker that is really unpacking. A
    // failure ends the test here, where the loop would otherwise go on for ever.
    while (TolmiRes::unzProcessed == 0)
        ASSERT_EQ(TolmiRes::getUnzipFailure(), "");
    quit();
    EXPECT_FALSE(fileExists(home.path("Resources/4999")));
    EXPECT_FALSE(TolmiRes::getUnzIsDone());
}

TEST_F(UnpackTest, TheStoreKeyComesFromTheKeyArchiveOrElseIsTheFallback)
{
    EXPECT_EQ(TolmiUserData::_raw, settings::keyMaterial);

    const std::string tail(100, 't');
    // The key is the first 3 characters of one entry followed by the first 100 of the other, 103
    // in all. One entry alone, 99 characters in place of 100, 2 in place of 3, or no archive at
    // all give the fallback.
    const std::pair<std::string, std::string> cases[] = {
        {plainArchive({{"z", tail + "more"}, {"a", "head"}}), "hea" + tail},
        {plainArchive({{"only", tail}}), settings::fallbackKey},
        {plainArchive({{"z", tail.substr(1)}, {"a", "head"}}), settings::fallbackKey},
        {plainArchive({{"z", tail}, {"a", "he"}}), settings::fallbackKey},
        {"not an archive", settings::fallbackKey},
    };
    setPackageFolder(scratch.path());
    for (const auto& [archive, key] : cases) {
        // The archive is shipped in two pieces that are joined before reading; here the cut comes
        // after nine bytes.
        scratch.write("internal/data/aadt.tolmi", archive.substr(0, 9));
        scratch.write("internal/data/abdt.tolmi", archive.substr(9));
        TolmiUserData::init();
        EXPECT_EQ(TolmiUserData::_raw, key);
    }
}

} // namespace
} // namespace fair
