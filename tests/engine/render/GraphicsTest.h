/*
 * Puts up a small stage that is drawn off screen, so that a test can build a scene from nodes and
 * look at the pixels that come out. Screen and design resolution get the same size, which makes
 * one unit one pixel until a test sets another. Each look at pixels captures a frame of its own,
 * so a test may change its nodes and look again.
 */
#pragma once

#include "engine/nodes/Sprite.h"
#include "engine/render/Offscreen.h"
#include "engine/render/Texture.h"
#include "tests/engine/StageTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace engine {

inline constexpr Colour red{255, 0, 0};
inline constexpr Colour green{0, 255, 0};
inline constexpr Colour blue{0, 0, 255};
inline constexpr const char* testFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

inline void PrintTo(Colour colour, std::ostream* out)
{
    *out << format("(%d, %d, %d, %d)", colour.r, colour.g, colour.b, colour.a);
}

// Each channel may be off by up to 4, so a wanted {128, 0, 0} takes a red of 124 to 132. Alpha is
// not compared.
MATCHER_P(LooksLike, wanted, "")
{
    return std::abs(arg.r - wanted.r) <= 4 && std::abs(arg.g - wanted.g) <= 4 && std::abs(arg.b - wanted.b) <= 4;
}

/// A stage of 100 x 100 units and pixels, drawn by real GL, and a folder for picture files.
class GraphicsTest : public StageTest {
protected:
    struct Probe {
        Vec2 at;
        Colour colour;
    };

    void SetUp() override
    {
        StageTest::SetUp();
        director().view().setScreenSize({100, 100});
        director().view().setDesignResolution({100, 100}, ResolutionPolicy::ShowAll);
    }
    void TearDown() override
    {
        unloadAllPacks();
        StageTest::TearDown();
    }

    /// Draws a frame and looks at pixels, counted from the lower-left corner.
    void expectPixels(std::initializer_list<Probe> probes)
    {
        const Image frame = screen.capture();
        ASSERT_FALSE(frame.isEmpty());
        // The image counts its rows from the top: in a frame 100 high, a probe at y = 20 reads row
        // 79.
        for (const auto& [at, colour] : probes)
            EXPECT_THAT(frame.at(at.x, frame.height - 1 - at.y), LooksLike(colour)) << "at " << at.x << ", " << at.y;
    }

    static Picture pictureOf(Image image) { return Picture::fromTexture(Texture::fromImage("test", std::move(image))); }
    static Sprite* square(int side, Colour colour)
    {
        return make<Sprite>(pictureOf(Image::filled(side, side, colour)));
    }

    static Image halves(int side, Colour left, Colour right)
    {
        Image image = Image::filled(side, side, left);
        // The side has to be even: with 5, columns 2 and 3 would be filled and column 4 would stay
        // `left`.
        for (int y = 0; y < side; ++y)
            std::fill_n(&image.at(side / 2, y), side / 2, right);
        return image;
    }

    std::string write(const std::string& name, const std::string& bytes) { return folder.write(name, bytes); }
    std::string write(const std::string& name, const Image& image)
    {
        EXPECT_TRUE(image.savePng(folder.path(name)));
        return folder.path(name);
    }

    Offscreen screen;
    support::TempFolder folder;
    support::LogCapture log;
};

} // namespace engine
