/*
 * Opens the game's dialogs, rewards and transitions on a layer, taps them and checks what they
 * show, which callbacks they call and when they go away. The functions that open or close
 * something return its length in seconds, and the tests wait that long before they tap or look.
 * Callbacks made by note() append to one text, so a comparison covers both which buttons answered
 * and in what order. Pictures are found by name in the node tree, and the log tells of pictures
 * that could not be found.
 */
#include "library/TolmiGUI.h"

#include "library/Layout.h"
#include "library/TolmiDB.h"
#include "library/TolmiRes.h"
#include "tests/support/GameTest.h"

#include <gmock/gmock.h>

namespace fair {
namespace {

class Dialogs : public support::GameTest {
protected:
    /// A callback that notes its calls in `taps`, with the sender's name.
    Callback note(const std::string& word)
    {
        // The word is copied because the callback outlives this call; `this` is not, so the
        // callback must not run after the test is over.
        return [this, word](Node* sender) { taps += word + sender->name() + ' '; };
    }

    Node* dialog(int code) { return layer->childNamed(TolmiGUI::getDialogName(code)); }

    /// The first node below the layer that shows that picture, or null.
    Sprite* showing(const std::string& picture)
    {
        Sprite* found = nullptr;
        layer->forEachInTree([&](Node& node) {
            // The walk visits the whole tree in any case, and `!found` keeps a later match from
            // replacing the first.
            if (auto* sprite = dynamic_cast<Sprite*>(&node); !found && sprite && sprite->pictureName() == picture)
                found = sprite;
        });
        return found;
    }

    std::string textOn(const std::string& picture)
    {
        // The text is expected in a Label that is the picture's first child; the cast to a
        // reference throws for another kind of node.
        return dynamic_cast<Label&>(*showing(picture)->children().at(0)).text();
    }

    std::string taps;
};

TEST_F(Dialogs, EachHasItsPicturesAndButtonsInBothLanguages)
{
    struct Case {
        const char* name;
        // Opens the dialog and gives the seconds until it can be tapped.
        std::function<float()> open;
        // Places in layout coordinates, tapped in this order.
        std::vector<Vec2> tapAt;
        // Each tap that is heard adds the word, the sender's name and a space: "yesENGLISH " comes
        // from a sender called ENGLISH, "no " from one without a name.
        const char* heard;
    };
    const Callback no = note("no");
    const Callback yes = note("yes");
    // The "stars" case taps two places and hears a single "no", so one of its taps must reach
    // neither callback.
    const Case cases[] = {
        {"exit", [&] { return TolmiGUI::showExit(layer, no); }, {{931, 668}}, "no "},
        {"stars", [&] { return TolmiGUI::showDapatkanBintang(layer, no, yes, 1); }, {{769, 219}, {931, 668}}, "no "},
        {"failed", [&] { return TolmiGUI::showVideoGagal(layer, yes, true); }, {{512, 228}}, "yes "},
        {"offline", [&] { return TolmiGUI::showVideoGagal(layer, yes, false); }, {{512, 228}}, "yes "},
        {"video", [&] { return TolmiGUI::showVideoKonfirmasi(layer, no, yes); }, {{363, 230}, {643, 230}}, "no yes "},
        {"language",
         [&] { return TolmiGUI::showSetBahasa(layer, no, yes, false); },
         {{931, 668}, {310, 400}, {713, 400}},
         "yesINDONESIA yesENGLISH "},
        {"unlock", [&] { return TolmiGUI::showBukaItem(layer, no, yes, 9); }, {{647, 333}, {809, 333}}, "no yes "},
        {"padlock", [&] { return TolmiGUI::showTerkunci(layer, yes); }, {{512, 384}}, "yes "},
    };
    for (int language : {GlobalVar::Indonesian, GlobalVar::English}) {
        GlobalVar::setLanguage(language);
        for (const Case& each : cases) {
            // Without this the dialog of the case before would lie under the next one and could
            // take its taps.
            layer->removeAllChildren();
            taps.clear();
            wait(each.open());
            saveFrame(format("dialog-%s-%d", each.name, language));
            for (Vec2 place : each.tapAt)
                tap(inLayout(place));
            EXPECT_EQ(taps, each.heard) << each.name;
        }
    }
    // Empty only if the pictures of all cases were found in both languages.
    EXPECT_THAT(log.missing(), testing::IsEmpty());
}

TEST_F(Dialogs, ChangingTheLanguageOffersOnlyTheOtherOne)
{
    wait(TolmiGUI::showSetBahasa(layer, note("close"), note(""), true));
    for (Vec2 place : {Vec2{310, 400}, Vec2{713, 400}, Vec2{931, 668}})
        tap(inLayout(place));
    // The first tap, which chose INDONESIA above, is silent here. The empty word leaves just the
    // sender's name for the second.
    EXPECT_EQ(taps, "ENGLISH close ");
}

TEST_F(Dialogs, EachClosingTakesOneDialogAway)
{
    for (int i = 0; i < 3; ++i)
        TolmiGUI::showExit(layer, {});
    // No trophy dialog is open, so this takes nothing away; the next call removes one of the three
    // at once, without a fade.
    TolmiGUI::closeDialog(layer, TolmiGUI::DIALOG_TROPHY, false);
    TolmiGUI::closeDialog(layer, TolmiGUI::DIALOG_EXIT, false);
    EXPECT_EQ(layer->children().size(), 2u);

    TolmiGUI::closeDialog(layer, TolmiGUI::DIALOG_EXIT);
    // This must pick the dialog that is not fading yet. If it took the first one again, the other
    // would still be there at the end.
    const float seconds = TolmiGUI::closeDialog(layer, TolmiGUI::DIALOG_EXIT);
    // Fading dialogs remain children of the layer until their time is over.
    EXPECT_EQ(layer->children().size(), 2u);
    wait(seconds + 0.02f);
    EXPECT_TRUE(layer->children().empty());
}

TEST_F(Dialogs, AFadingDialogTakesNoTaps)
{
    wait(TolmiGUI::showVideoGagal(layer, note("ok"), true));
    TolmiGUI::closeDialog(layer, TolmiGUI::DIALOG_VIDEO_GAGAL);
    // The same place answers in the "failed" case above, where the dialog is not being closed.
    tap(inLayout(512, 228));
    EXPECT_EQ(taps, "");
}

TEST_F(Dialogs, ARelaunchForgetsWhatTheScreensHadToldEachOther)
{
    // Both are static and would outlive the runtime, so launch has to reset them.
    TolmiGUI::STATE_DIALOG = TolmiGUI::DIALOG_EXIT;
    TolmiGUI::NEED_TRANSITION = true;
    launch();
    EXPECT_EQ(TolmiGUI::STATE_DIALOG, TolmiGUI::NoDialog);
    EXPECT_FALSE(TolmiGUI::NEED_TRANSITION);
}

TEST_F(Dialogs, TheExitButtonLeavesTheScreenAndWhatItHadPlanned)
{
    wait(TolmiGUI::showExit(layer, {}));
    // Due well within the 0.5 seconds waited below, so it would show in `taps` if leaving did not
    // cancel it.
    layer->after(0.2f, [this] { taps = "planned"; });
    tap({94, 713});
    wait(0.5f);
    EXPECT_FALSE(layer->isOnStage());
    EXPECT_EQ(taps, "");
}

TEST_F(Dialogs, TheResultPraisesAndClearsItselfAway)
{
    for (int language : {GlobalVar::Indonesian, GlobalVar::English}) {
        GlobalVar::setLanguage(language);
        // Numbers outside one to five take the nearest picture: 0 shows TextResult1 and 7 shows
        // TextResult5.
        for (int number : {TolmiGUI::anyResult, 0, 2, 3, 4, 7}) {
            const float seconds = TolmiGUI::showResult(layer, number);
            wait(1.6f);
            if (number != TolmiGUI::anyResult) {
                EXPECT_TRUE(showing(localised(format("SceneResult/TextResult%d.png", std::clamp(number, 1, 5)))));
                saveFrame(format("result-%d-%d", number, language));
            }
            // The rest of the returned length must be enough for the result to remove itself.
            wait(seconds - 1.6f);
            EXPECT_TRUE(layer->children().empty());
        }
    }
    EXPECT_THAT(log.missing(), testing::IsEmpty());
}

TEST_F(Dialogs, StarsAreStoredAtOnceAndCountedAsTheyLand)
{
    // Starting from ten shows that the panel counts on from the old total.
    TolmiDB::incrementUserXP(10);
    TolmiGUI::showResultBintang(layer, 3);
    // Read before any time passes: the stars are stored when the flight begins, not when it ends.
    EXPECT_EQ(TolmiDB::getUserXP(), 13);
    EXPECT_EQ(textOn("SceneResult/PanelTextResult.png"), "Hore! Kamu dapat\nTIGA bintang!");

    wait(1.75f);
    saveFrame("reward-flight");
    // Looks at 1.85, 1.95, 2.05 and 2.15 seconds, between the landings, which therefore come about
    // 0.1 seconds apart.
    for (const char* total : {"10", "11", "12", "13"}) {
        wait(0.1f);
        EXPECT_EQ(textOn("ButtonBintang.png"), total);
    }
    EXPECT_LT(distance(showing("BintangBesar.png")->position(), fromRight(970, 595)), 10);
}

TEST_F(Dialogs, ARewardIsOneToFiveStarsAndAskingItsLengthGivesNone)
{
    // The last argument asks for the length alone: nothing is built and no stars are stored.
    EXPECT_FLOAT_EQ(TolmiGUI::showResultBintang(layer, 9, true), 3.2f);
    EXPECT_TRUE(layer->children().empty());

    GlobalVar::setLanguage(GlobalVar::English);
    int total = 0;
    for (const auto& [asked, given] : {std::pair{0, 1}, {2, 2}, {4, 4}, {9, 5}}) {
        const float seconds = TolmiGUI::showResultBintang(layer, asked);
        wait(1.3f);
        saveFrame(format("reward-%d", given));
        wait(seconds - 1.3f + 0.02f);
        // The total runs 1, 3, 7, 12, as 0 is raised to one star and 9 cut to five.
        EXPECT_EQ(TolmiDB::getUserXP(), total += given);
        EXPECT_TRUE(layer->children().empty());
    }
    EXPECT_THAT(log.missing(), testing::IsEmpty());
}

TEST_F(Dialogs, TheTransitionStaysOverAClosingScreenAndClearsFromAnOpeningOne)
{
    TolmiGUI::showTransition(layer, true);
    wait(0.85f);
    EXPECT_EQ(dialog(TolmiGUI::DIALOG_TRANSITION)->opacity(), 255);
    // By 1.2 seconds the opening screen's transition has taken itself off the layer.
    wait(0.35f);
    EXPECT_FALSE(dialog(TolmiGUI::DIALOG_TRANSITION));

    TolmiGUI::showTransition(layer, false);
    EXPECT_EQ(dialog(TolmiGUI::DIALOG_TRANSITION)->opacity(), 0);
    // Far longer than the fade, to show that this one stays opaque until its screen goes.
    wait(3);
    EXPECT_EQ(dialog(TolmiGUI::DIALOG_TRANSITION)->opacity(), 255);
    saveFrame("transition");
    EXPECT_THAT(log.missing(), testing::IsEmpty());
}

} // namespace
} // namespace fair
