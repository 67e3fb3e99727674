#pragma once

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace support {

/// Writes an Ogg Vorbis file that holds a sine at half of full scale, and returns its path.
inline std::string writeTone(const std::filesystem::path& file, double seconds)
{
    create_directories(file.parent_path());
    EXPECT_EQ(
        std::system(engine::format("sox -r 44100 -n '%s' synth %g sine 440 vol 0.5", file.c_str(), seconds).c_str()),
        0);
    return file;
}

} // namespace support
