/*
 * Checks that saved progress outlives a reopened store, what a saved value looks like inside the
 * store, and how stars, module figures and taps are counted. The fixture opens the store in a
 * temporary folder and then calls init(), since saving needs the key that init() sets. Data turns
 * keys and values into text derived from that key, and TolmiDB's figures are read back through the
 * same store. Tests of the stored form itself go around Data and use store() directly.
 */
#include "Settings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "library/Engine.h"
#include "library/TolmiDB.h"
#include "library/TolmiUserData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace fair {
namespace {

using Data = TolmiUserData;

/// An empty store and an empty package, so the fallback key is in use.
class ProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        setPackageFolder(package.path());
        setWritableFolder(home.path());
        restart();
    }
    // Runs before the two folders are destroyed, so the store is closed while its folder still
    // exists.
    void TearDown() override { store().close(); }

    void restart()
    {
        store().open(home.path("store"));
        Data::init();
    }

    support::TempFolder package;
    support::TempFolder home;
};

TEST_F(ProgressTest, EveryTypeSurvivesARestart)
{
    // The last text begins with a zero byte, so its length of 3 is given; without it the string
    // would come out empty.
    const std::string texts[] = {"", "/home/zoë/пример/", std::string(400, 'q') + "end", {"\0\x80\xff", 3}};
    for (const std::string& text : texts)
        Data::SaveStringData("text " + text, text);
    Data::SaveIntData("int", -5);
    Data::SaveFloatData("float", 0.5f);
    Data::SaveBoolData("yes", true);
    Data::SaveBoolData("no", false);
    restart();

    for (const std::string& text : texts)
        EXPECT_EQ(Data::LoadStringData("text " + text, "absent"), text);
    EXPECT_EQ(Data::LoadIntData("int", 0), -5);
    EXPECT_EQ(Data::LoadFloatData("float", 0), 0.5f);
    EXPECT_TRUE(Data::LoadBoolData("yes", false));
    EXPECT_FALSE(Data::LoadBoolData("no", true));
    // The default of 7 is for an absent entry; one that is present but holds no number reads as 0.
    EXPECT_EQ(Data::LoadIntData("text " + texts[1], 7), 0) << "not a number";
}

TEST_F(ProgressTest, StoredFormIsNumbersBetweenLetters)
{
    Data::_raw = "abcde";
    // Characters are XORed with the key's character at the same place: X is 88 and a is 97, which
    // gives 57; P is 80 and b is 98, which gives 50.
    const std::string storedKey = "57O50O"; // "XP"
    std::set<std::string> values;
    for (int i = 0; i < 20; ++i) {
        Data::SaveIntData("XP", -5);
        EXPECT_THAT(store().getString(storedKey), testing::MatchesRegex("76[A-Za-z]87[A-Za-z]"));
        values.insert(store().getString(storedKey));
    }
    EXPECT_GT(values.size(), 1u);

    // 57 gives X again. The empty number between - and ? counts as 0, which with b gives b, and 1
    // with c gives b too.
    store().setString(storedKey, "57-?1 99");
    EXPECT_EQ(Data::LoadStringData("XP", ""), "Xbb") << "any separator will do, and digits at the end are dropped";
}

TEST_F(ProgressTest, APlainEntryIsTakenOverOnce)
{
    store().setInt("wahanaState2", WAHANA_FOR_SALE);
    EXPECT_EQ(TolmiDB::getWahanaState(2), WAHANA_FOR_SALE);
    EXPECT_EQ(TolmiDB::getWahanaState(5), WAHANA_FOR_SALE);
    EXPECT_EQ(store().entries().size(), 1u) << "defaults are not written";

    store().setInt("wahanaState3", WAHANA_OWNED);
    EXPECT_EQ(TolmiDB::getWahanaState(3), WAHANA_OWNED);
    store().setInt("wahanaState3", WAHANA_IN_USE);
    // Once an entry has been taken over, a plain one written later under the same name is ignored.
    EXPECT_EQ(TolmiDB::getWahanaState(3), WAHANA_OWNED);
}

TEST_F(ProgressTest, UseBeforeInitIsReportedAndSavesNothing)
{
    const support::LogCapture log;
    Data::_raw.clear();
    EXPECT_THROW(Data::SaveIntData("UserXP", 3), std::invalid_argument);
    EXPECT_TRUE(log.contains("WARNING : Key Belum di set di awal"));
    EXPECT_EQ(TolmiDB::getUserXP(), 0);
}

TEST_F(ProgressTest, StarsAndStatistics)
{
    TolmiDB::incrementUserXP(2);
    TolmiDB::incrementUserXP(-3);
    EXPECT_EQ(TolmiDB::getUserXP(), -1);

    EXPECT_EQ(TolmiDB::getStartModule(1), "-");
    TolmiDB::setStartModule(1);
    EXPECT_THAT(TolmiDB::getStartModule(1), testing::MatchesRegex("[0-3][0-9]-[01][0-9]-2[0-9]{3}"));
    Data::SaveIntData("start_d1", 5);
    Data::SaveIntData("start_m1", 3);
    Data::SaveIntData("start_y1", 2024);
    // A start date that is already stored stays, so today's date does not replace it.
    TolmiDB::setStartModule(1);
    EXPECT_EQ(TolmiDB::getStartModule(1), "05-03-2024");

    TolmiDB::setLengthModule(1, 3600);
    EXPECT_EQ(TolmiDB::getLengthModule(1), "00:60:00");
    TolmiDB::setLengthModule(1, 3667);
    EXPECT_EQ(TolmiDB::getLengthModule(1), "01:61:07");

    TolmiDB::setUsedModule(1);
    EXPECT_EQ(TolmiDB::getUsedModule(1) + TolmiDB::getUsedModule(2), "1 X0 X");

    EXPECT_TRUE(TolmiDB::setHighScoresModule(1, 40));
    EXPECT_FALSE(TolmiDB::setHighScoresModule(1, 40));
    EXPECT_EQ(TolmiDB::getHighScoresModule(1), "40");

    // The first round goes from 998 to 999 and the second stays there, the highest count.
    Data::SaveIntData("taps", 998);
    for (int i = 0; i < 2; ++i) {
        TolmiDB::incrementUsing("taps");
        EXPECT_EQ(TolmiDB::getUsing("taps"), 999);
    }
}

} // namespace
} // namespace fair
