#pragma once

#include "Settings.h"
#include "engine/java/Table.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "library/JavaClasses.h"
#include "library/ads/TolmiCrossAds.h"
#include "tests/loopback/LoopbackServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/PictureFiles.h"

#include <gmock/gmock.h>

namespace fair {

/// An empty screen of the game, and the means to give it downloaded promotion pictures.
class PromotionTest : public support::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        phone.emplace();
        TolmiCrossAds::end();
        TolmiCrossAds::_packageName = "app";
    }

    static std::string picturePath(const std::string& unit)
    {
        return writableFolder() + "internal/unit_" + unit + "_ads.png";
    }

    /// Leaves things as if the list had named the unit and its picture had arrived and been judged.
    static void provide(const std::string& unit, int id, Size pixels = {600, 300})
    {
        TolmiCrossAds::adsVector.push_back({id, unit, ""});
        makeFolders(writableFolder() + "internal");
        // Whole, since the worker may still be judging the file that it replaces.
        replaceFile(picturePath(unit), support::pngOf(Image::filled(pixels.width, pixels.height, {46, 196, 182})));
        TolmiCrossAds::judgeStoredPictures();
        EXPECT_TRUE(stepUntil([&] { return TolmiCrossAds::isKept(unit); })) << unit;
    }

    static std::string clickAddress(int id)
    {
        return format("%s/cross/v2/ads_click/%d/app/android", settings::promotionServer, id);
    }

    /// Stands in front of the desktop's answers.
    std::optional<java::Table> phone;
};

} // namespace fair
