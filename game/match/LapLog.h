#pragma once

#include "game/match/Side.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Vantro {

// One thing that happened in a lap, on the lap's running update `update` (0 = before the first).
// A play is a side's hand slot (0-4), the card value it laid (0-51) and the pile (0 left, 1 right).
struct LapEvent {
    enum class Kind : std::uint8_t { PlayerPlay = 1, ComputerPlay = 2, Flip = 3 };

    Kind kind = Kind::Flip;
    std::uint32_t update = 0;
    std::uint8_t slot = 0;
    std::uint8_t card = 0;
    std::uint8_t pile = 0;

    bool operator==(const LapEvent&) const = default;
};

// How the lap ended, on the running update `update` at which the race took its end.
struct LapLogEnd {
    std::uint32_t update = 0;
    std::int32_t score = 0;
    std::int32_t timeHundredths = 0;  // the lap clock when it ended, hundredths included
    bool won = false;

    bool operator==(const LapLogEnd&) const = default;
};

// What a new lap takes over from the one before: the lap clock keeps its hundredths, and the
// chain runs on until the computer plays. (The cars start still, so their decay second does not
// matter: the first card laid starts it again.)
struct LapCarry {
    int clockHundredths = 0;  // 0-99
    int chain = 0;            // 0 or more

    bool operator==(const LapCarry&) const = default;
};

// What happened in one lap, enough to show it again without the shuffle or the computer: the deck
// as dealt, what the lap took over from the one before, every play and flip of both sides with
// its update, and the lap's end.
//
// Bytes (little endian): "VLAP", version 1, 52 deck values (each of 0-51 once), the carry (clock
// hundredths u8, chain u32), the event count (u32), the events (kind u8, update u32, then slot,
// card and pile u8 for a play), an end flag (0 or 1) and the end (update u32, score i32, time i32,
// won u8), and an FNV-1a checksum (u32) of everything before it.
class LapLog {
public:
    static constexpr std::uint8_t Version = 1;
    static constexpr std::size_t DeckSize = 52;
    // More events than any lap could need: a damaged count is refused before it is trusted.
    static constexpr std::uint32_t MaxEvents = 100000;

    // Starts the log of a new deal: `deck` holds the 52 values in dealt order. Keeps the events'
    // storage, so a lap's recording allocates nothing once the first laps have run.
    void Start(std::span<const int> deck, const LapCarry& carry);
    // One running update of the lap has begun.
    void CountUpdate() { ++updates; }
    void AddPlay(Side who, int slot, int card, int pile);
    void AddFlip();
    void Finish(int score, int timeHundredths, bool won);

    const std::array<std::uint8_t, DeckSize>& Deck() const { return deck; }
    const LapCarry& Carry() const { return carry; }
    const std::vector<LapEvent>& Events() const { return events; }
    // The lap's end; none while the lap runs or after one left through the menu.
    const std::optional<LapLogEnd>& End() const { return end; }
    std::uint32_t Updates() const { return updates; }

    std::vector<std::uint8_t> ToBytes() const;
    // None for bytes that are not a whole, undamaged log of this version.
    static std::optional<LapLog> FromBytes(std::span<const std::uint8_t> bytes);
    // The checksum that closes the bytes, over `bytes`.
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);

private:
    std::array<std::uint8_t, DeckSize> deck{};
    LapCarry carry;
    std::vector<LapEvent> events;
    std::optional<LapLogEnd> end;
    std::uint32_t updates = 0;
};

}  // namespace Vantro
