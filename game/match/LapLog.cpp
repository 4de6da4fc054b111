/*
 * Records one lap and turns it into bytes and back. Start resets the log for a new deal and its
 * carried state, AddPlay and AddFlip append events stamped with the number of updates counted so
 * far, and Finish records the end at that same count. ToBytes writes the layout described in the
 * header and closes it with a checksum. FromBytes checks the checksum first, then the magic,
 * version, deck, carry, event count, event order and end, and finally that no bytes trail.
 * ByteReader fails softly on short reads, so several fields can be read before one check of `ok`.
 */
#include "game/match/LapLog.h"

#include <algorithm>
#include <bitset>
#include <limits>

namespace Vantro {

namespace {

constexpr std::array<std::uint8_t, 4> Magic = {'V', 'L', 'A', 'P'};
constexpr std::size_t ReservedEvents = 128;  // a long lap's plays and flips, held from lap to lap
constexpr int HandSlots = 5;

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads the bytes front to back; any read past the end leaves it failed and yields zeros.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes_) : bytes(bytes_) {}

    std::uint8_t U8()
    {
        if (!Has(1)) return 0;
        return bytes[at++];
    }
    std::uint32_t U32()
    {
        if (!Has(4)) return 0;
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(bytes[at++]) << shift;
        return value;
    }
    bool Has(std::size_t n)
    {
        // Once failed, the reader stays failed even if a later, smaller read would fit. `at` never
        // passes the size, so the subtraction cannot wrap.
        if (bytes.size() - at < n) ok = false;
        return ok;
    }
    bool AtEnd() const { return at == bytes.size(); }
    std::size_t Remaining() const { return bytes.size() - at; }
    bool ok = true;

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

bool IsPermutation(const std::array<std::uint8_t, LapLog::DeckSize>& deck)
{
    std::bitset<LapLog::DeckSize> seen;
    for (const std::uint8_t value : deck) {
        // Fifty-two values, each below 52 and none repeated, means each of 0-51 appears exactly
        // once.
        if (value >= LapLog::DeckSize || seen[value]) return false;
        seen[value] = true;
    }
    return true;
}

LapCarry ReadCarry(ByteReader& in)
{
    LapCarry carry;
    carry.clockHundredths = in.U8();
    const std::uint32_t chain = in.U32();
    // A chain too large for an int becomes -1, which Sound then refuses.
    carry.chain = chain > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ? -1 : static_cast<int>(chain);
    return carry;
}

bool Sound(const LapCarry& carry)
{
    return carry.clockHundredths <= 99 && carry.chain >= 0;
}

std::optional<LapEvent> ReadEvent(ByteReader& in)
{
    LapEvent event;
    const std::uint8_t kind = in.U8();
    event.update = in.U32();
    if (kind == static_cast<std::uint8_t>(LapEvent::Kind::Flip)) {
        event.kind = LapEvent::Kind::Flip;
        // A flip carries only its kind and update, so it is five bytes long.
        return in.ok ? std::optional(event) : std::nullopt;
    }
    // Any other kind byte makes the whole log unreadable.
    if (kind != static_cast<std::uint8_t>(LapEvent::Kind::PlayerPlay) &&
        kind != static_cast<std::uint8_t>(LapEvent::Kind::ComputerPlay))
        return std::nullopt;
    event.kind = static_cast<LapEvent::Kind>(kind);
    event.slot = in.U8();
    event.card = in.U8();
    event.pile = in.U8();
    if (!in.ok || event.slot >= HandSlots || event.card >= LapLog::DeckSize || event.pile > 1) return std::nullopt;
    return event;
}

std::optional<LapLogEnd> ReadEnd(ByteReader& in)
{
    LapLogEnd end;
    end.update = in.U32();
    end.score = static_cast<std::int32_t>(in.U32());
    end.timeHundredths = static_cast<std::int32_t>(in.U32());
    const std::uint8_t won = in.U8();
    // Score and time are stored as unsigned words, so a value above the int32 range reads back
    // negative and is refused here.
    if (!in.ok || won > 1 || end.score < 0 || end.timeHundredths < 0) return std::nullopt;
    end.won = won == 1;
    return end;
}

}  // namespace

void LapLog::Start(std::span<const int> dealt, const LapCarry& carried)
{
    for (std::size_t i = 0; i < DeckSize; ++i)
        deck[i] = i < dealt.size() ? static_cast<std::uint8_t>(dealt[i]) : static_cast<std::uint8_t>(0);
    // Clamping keeps the carry inside the range that Sound accepts, so bytes written from this log
    // read back.
    carry.clockHundredths = std::clamp(carried.clockHundredths, 0, 99);
    carry.chain = std::max(carried.chain, 0);
    events.clear();
    // clear keeps the vector's capacity, so after the first laps this reserve allocates nothing.
    events.reserve(ReservedEvents);
    end.reset();
    updates = 0;
}

void LapLog::AddPlay(Side who, int slot, int card, int pile)
{
    const auto kind = who == Side::Player ? LapEvent::Kind::PlayerPlay : LapEvent::Kind::ComputerPlay;
    events.push_back(LapEvent{kind, updates, static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(card),
                              static_cast<std::uint8_t>(pile)});
}

void LapLog::AddFlip()
{
    events.push_back(LapEvent{LapEvent::Kind::Flip, updates, 0, 0, 0});
}

void LapLog::Finish(int score, int timeHundredths, bool won)
{
    // The end is stamped with the update count at the call, which FromBytes later restores as
    // Updates.
    end = LapLogEnd{updates, score, timeHundredths, won};
}

std::vector<std::uint8_t> LapLog::ToBytes() const
{
    std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
    out.push_back(Version);
    out.insert(out.end(), deck.begin(), deck.end());
    out.push_back(static_cast<std::uint8_t>(carry.clockHundredths));
    PutU32(out, static_cast<std::uint32_t>(carry.chain));
    PutU32(out, static_cast<std::uint32_t>(events.size()));
    for (const LapEvent& event : events) {
        out.push_back(static_cast<std::uint8_t>(event.kind));
        PutU32(out, event.update);
        // A flip takes 5 bytes and a play 8, which is where FromBytes gets its lower bound of five
        // bytes per event.
        if (event.kind == LapEvent::Kind::Flip) continue;
        out.insert(out.end(), {event.slot, event.card, event.pile});
    }
    out.push_back(end ? 1 : 0);
    if (end) {
        PutU32(out, end->update);
        PutU32(out, static_cast<std::uint32_t>(end->score));
        PutU32(out, static_cast<std::uint32_t>(end->timeHundredths));
        out.push_back(end->won ? 1 : 0);
    }
    // The checksum covers the magic and version too, so any changed byte before the trailer is
    // caught.
    PutU32(out, Checksum(out));
    return out;
}

std::optional<LapLog> LapLog::FromBytes(std::span<const std::uint8_t> bytes)
{
    // The smallest input that can hold the magic, the version and the trailer is 4 + 1 + 4 = 9
    // bytes.
    if (bytes.size() < Magic.size() + 1 + 4) return std::nullopt;
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    ByteReader trailer(bytes.last(4));
    // The checksum is tested before any field is parsed, so damaged bytes are refused without
    // reading further.
    if (trailer.U32() != Checksum(body)) return std::nullopt;
    ByteReader in(body);
    for (const std::uint8_t expected : Magic)
        if (in.U8() != expected) return std::nullopt;
    if (in.U8() != Version) return std::nullopt;
    LapLog log;
    for (std::uint8_t& value : log.deck) value = in.U8();
    log.carry = ReadCarry(in);
    const std::uint32_t count = in.U32();
    // Each event takes at least five bytes: a count the rest cannot hold is damage.
    if (!in.ok || !IsPermutation(log.deck) || !Sound(log.carry) || count > MaxEvents ||
        count > in.Remaining() / 5)
        return std::nullopt;
    log.events.reserve(count);
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::optional<LapEvent> event = ReadEvent(in);
        // Event updates must never decrease, and the end's update may not come before the last
        // event.
        if (!event || event->update < last) return std::nullopt;
        last = event->update;
        log.events.push_back(*event);
    }
    const std::uint8_t ended = in.U8();
    if (!in.ok || ended > 1) return std::nullopt;
    if (ended == 1) {
        log.end = ReadEnd(in);
        if (!log.end || log.end->update < last) return std::nullopt;
        log.updates = log.end->update;
    } else {
        // An unfinished log takes its update count from its last event, or 0 if it has no events.
        log.updates = last;
    }
    // Bytes left over after the end mean the log is not whole.
    if (!in.AtEnd()) return std::nullopt;
    return log;
}

std::uint32_t LapLog::Checksum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t hash = 2166136261u;
    // Each byte is XORed in before the multiply, in the FNV-1a order.
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace Vantro
