/*
 * Checks how words are packed into shared sheet textures over frames opened by beginFrame() and
 * closed by endFrame(). find() gives the place of a word already kept, or else calls the passed
 * function to draw it; an empty result means the word cannot be shown in this frame. Words asked
 * for in the frame before keep their room, so several tests turn on which words each frame asks
 * for.
 */
#include "engine/web/WordAtlas.h"

#include "tests/engine/render/GraphicsTest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// Six of these fill a sheet: two across and three down.
const Image block = Image::filled(500, 300, green);

// Words are named by their number, so overlapping ranges ask for the same words again. has_value()
// adds 0 or 1 to the count.
int wordsFound(WordAtlas& atlas, int first, int count, const Image& pixels = block)
{
    int found = 0;
    for (int i = first; i < first + count; ++i)
        found += atlas.find(nullptr, std::to_string(i), Size(pixels.width, pixels.height), [&] { return pixels; })
                     .has_value();
    return found;
}

TEST(WordAtlas, WordsThatLeaveTheWindowGiveTheirRoomBack)
{
    constexpr int room = 6 * WordAtlas::sheets;
    WordAtlas atlas;
    atlas.beginFrame();
    EXPECT_EQ(wordsFound(atlas, 0, room + 4), room) << "the budget is full";
    atlas.endFrame();

    atlas.beginFrame();
    // The empty image would show if the word were set again, so green pixels must come from the
    // first frame. As 7 is the only word found in this frame, it alone outlives the next.
    const auto place = atlas.find(nullptr, "7", {}, [] { return Image{}; });
    ASSERT_TRUE(place) << "a word that is kept is not set again";
    EXPECT_EQ(place->texture->size(), Size(WordAtlas::side, WordAtlas::side));
    const Image sheet = place->texture->decode();
    EXPECT_EQ(sheet.at(static_cast<int>(place->pixels.right()) - 1, static_cast<int>(place->pixels.top()) - 1), green);
    EXPECT_EQ(sheet.at(static_cast<int>(place->pixels.right()) + 1, static_cast<int>(place->pixels.y)), colours::clear)
        << "words keep apart";
    EXPECT_EQ(wordsFound(atlas, room, 4), 0) << "what the frame may still draw keeps its room";
    atlas.endFrame();

    atlas.beginFrame();
    // With word 7 still holding a place, room - 1 new words fill the atlas exactly.
    EXPECT_EQ(wordsFound(atlas, room, room - 1), room - 1) << "the words that were not drawn are gone";
    EXPECT_EQ(wordsFound(atlas, 7, 1, {}), 1) << "one that stayed in the window stays";
    atlas.endFrame();
}

TEST(WordAtlas, ASheetIsOneTextureThatTakesTheWordsAddedToIt)
{
    const Image other = Image::filled(500, 300, blue);
    WordAtlas atlas;
    atlas.beginFrame();
    const auto first = atlas.find(nullptr, "first", Size(500, 300), [&] { return block; });
    atlas.endFrame();
    ASSERT_TRUE(first);
    const std::uint64_t revision = first->texture->revision();

    atlas.beginFrame();
    ASSERT_TRUE(atlas.find(nullptr, "first", Size(500, 300), [&] { return block; }));
    const auto second = atlas.find(nullptr, "second", Size(500, 300), [&] { return other; });
    atlas.endFrame();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->texture, first->texture) << "no texture is made for a word, nor for the sheet again";
    EXPECT_GT(second->texture->revision(), revision);
    const Image sheet = second->texture->decode();
    EXPECT_EQ(sheet.at(static_cast<int>(first->pixels.x) + 1, static_cast<int>(first->pixels.y) + 1), green);
    EXPECT_EQ(sheet.at(static_cast<int>(second->pixels.x) + 1, static_cast<int>(second->pixels.y) + 1), blue);
}

TEST(WordAtlas, AWordMovedToMakeRoomIsReadFromWhereItNowLies)
{
    // Each word has a colour of its own, so that reading another word's pixels shows.
    const auto colourOf = [](int word) { return Colour{static_cast<std::uint8_t>(20 * word), 100, 200, 255}; };
    // Red is 20 * word cut to eight bits, so word 13 gives 260 - 256 = 4. The values repeat after
    // 64 words, so colours stay distinct while room is below 64.
    const auto find = [&](WordAtlas& atlas, int word) {
        return atlas.find(nullptr, std::to_string(word), Size(block.width, block.height),
                          [&] { return Image::filled(500, 300, colourOf(word)); });
    };
    constexpr int room = 6 * WordAtlas::sheets;
    WordAtlas atlas;
    atlas.beginFrame();
    for (int word = 0; word < room; ++word)
        find(atlas, word);
    atlas.endFrame();
    // Only the last word of the second sheet stays in the window.
    atlas.beginFrame();
    for (int word = 0; word < 6; ++word)
        find(atlas, word);
    find(atlas, room - 1);
    atlas.endFrame();

    atlas.beginFrame();
    // The new word is asked for first, because taking it in is what moves word room - 1. The first
    // sheet has no place for it, as its six words were drawn in the frame before.
    ASSERT_TRUE(find(atlas, room)) << "the second sheet is packed anew to take it";
    const auto moved = find(atlas, room - 1);
    ASSERT_TRUE(moved);
    const Image sheet = moved->texture->decode();
    EXPECT_EQ(sheet.at(static_cast<int>(moved->pixels.x) + 1, static_cast<int>(moved->pixels.y) + 1),
              colourOf(room - 1));
    atlas.endFrame();
}

// The counter outlives the loop: three frames ask and one draws, so the refusal has to be
// remembered too.
TEST(WordAtlas, AWordLargerThanASheetIsSetOnceAndShowsNothing)
{
    WordAtlas atlas;
    int set = 0;
    for (int frame = 0; frame < 3; ++frame) {
        atlas.beginFrame();
        EXPECT_FALSE(atlas.find(nullptr, "wide", {1'100, 20}, [&] {
            ++set;
            return Image::filled(1'100, 20, green);
        }));
        atlas.endFrame();
    }
    EXPECT_EQ(set, 1);
}

// With a limit of N new words a frame, the second frame finds the N already kept and sets N more.
// That needs 250 to be at least 2 * N.
TEST(WordAtlas, APageThatComesIntoViewFillsInOverSomeFrames)
{
    const Image small = Image::filled(20, 10, green);
    WordAtlas atlas;
    atlas.beginFrame();
    EXPECT_EQ(wordsFound(atlas, 0, 250, small), WordAtlas::newWordsPerFrame);
    atlas.endFrame();
    atlas.beginFrame();
    EXPECT_EQ(wordsFound(atlas, 0, 250, small), 2 * WordAtlas::newWordsPerFrame);
    atlas.endFrame();
}

} // namespace
} // namespace engine
