// Any bytes handed to the level file reader load as some timings (zeros at worst), never a crash.
#include "game/data/LevelData.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Vantro::LevelData levels("levels.xml");
    levels.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (int k = -1; k <= Vantro::LevelData::CourseCount; ++k) {
        volatile float move = levels.GetMoveTime(k);
        volatile int think = levels.GetThinkTime(k);
        (void)move;
        (void)think;
    }
    return 0;
}
