#include "game/match/LapLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Vantro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A finished lap: the deck reversed, a carried chain, a player play on update 5, then a computer
// play and a flip on update 9, the end on update 20.
LapLog FixtureLog(bool finished = true)
{
    std::vector<int> deck;
    for (int value = 51; value >= 0; --value) deck.push_back(value);
    LapLog log;
    log.Start(deck, LapCarry{37, 3});
    for (int i = 0; i < 5; ++i) log.CountUpdate();
    log.AddPlay(Side::Player, 4, 50, 1);
    for (int i = 0; i < 4; ++i) log.CountUpdate();
    log.AddPlay(Side::Computer, 0, 46, 0);
    log.AddFlip();
    for (int i = 0; i < 11; ++i) log.CountUpdate();
    if (finished) log.Finish(62, 2037, true);
    return log;
}

void ExpectSameLap(const LapLog& read, const LapLog& written)
{
    EXPECT_EQ(read.Deck(), written.Deck());
    EXPECT_EQ(read.Carry(), written.Carry());
    EXPECT_EQ(read.Events(), written.Events());
    EXPECT_EQ(read.End(), written.End());
}

TEST(LapLog, BytesReadBackAsTheSameLapFinishedOrNot)
{
    for (const bool finished : {true, false}) {
        const LapLog log = FixtureLog(finished);
        const std::optional<LapLog> read = LapLog::FromBytes(log.ToBytes());
        ASSERT_TRUE(read);
        ExpectSameLap(*read, log);
    }
    EXPECT_EQ(FixtureLog().End()->update, 20u);
    EXPECT_EQ(FixtureLog().Events()[2].update, 9u);
}

TEST(LapLog, EveryCutAndEveryFlippedBitIsRefused)
{
    const Bytes bytes = FixtureLog().ToBytes();
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(LapLog::FromBytes(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))))
            << "cut to " << size;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes damaged = bytes;
            damaged[at] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_FALSE(LapLog::FromBytes(damaged)) << "byte " << at << " bit " << bit;
        }
    }
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(LapLog::FromBytes(longer));
}

// The bytes with byte `at` set to `value` and the checksum made whole again: the damage that
// only the reader's own checks can find.
Bytes Sealed(Bytes bytes, std::size_t at, std::uint8_t value)
{
    bytes[at] = value;
    bytes.resize(bytes.size() - 4);
    const std::uint32_t sum = LapLog::Checksum(bytes);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(sum >> shift));
    return bytes;
}

TEST(LapLog, DamageBehindAWholeChecksumIsRefused)
{
    // Offsets in the fixture's bytes: magic 0, version 4, deck 5-56, hundredths 57, chain 58-61,
    // count 62-65, the player play 66-73 (kind, update, slot, card, pile), the computer play
    // 74-81, the flip 82-86, the end flag 87, end update 88, score 92-95, time 96, won 100.
    const Bytes bytes = FixtureLog().ToBytes();
    ASSERT_EQ(bytes.size(), 105u);
    const struct {
        const char* name;
        std::size_t at;
        std::uint8_t value;
        bool read;
    } cases[] = {
        {"another score, still whole", 92, 61, true},
        {"magic", 0, 'X', false},
        {"version 2", 4, 2, false},
        {"a card twice", 5, 50, false},
        {"card 52 in the deck", 5, 52, false},
        {"hundredths 100", 57, 100, false},
        {"chain past the int range", 61, 0x80, false},
        {"more events than bytes", 63, 1, false},
        {"one event fewer", 62, 2, false},
        {"kind 0", 66, 0, false},
        {"kind 4", 66, 4, false},
        {"slot 5", 71, 5, false},
        {"card 52", 72, 52, false},
        {"pile 2", 73, 2, false},
        {"an update before the last", 75, 4, false},
        {"end flag 2", 87, 2, false},
        {"end before the last event", 88, 8, false},
        {"negative score", 95, 0x80, false},
        {"negative time", 99, 0x80, false},
        {"won 2", 100, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LapLog::FromBytes(Sealed(bytes, c.at, c.value)).has_value(), c.read) << c.name;
}

}  // namespace
}  // namespace Vantro
