/*
 * Holds the race's key bindings as two key places per action, together with a fixed default table,
 * the set of keys a player may bind, and a text form for storage. Bind keeps each key in at most
 * one place by swapping. FromText parses the stored text one action at a time, accepting an entry
 * only if Takes allows its keys and no earlier action holds them. A second pass then refills the
 * rejected actions from the defaults. KeyName and ActionName give the texts the Keys page shows.
 */
#include "game/data/RaceKeys.h"

#include "framework/platform/KeyCodes.h"

#include <algorithm>
#include <charconv>

namespace Vantro {

namespace {

using Zest::VirtualKey;

// Bindable and KeyName treat KeyNumpad0 through this code as the ten keypad digits.
constexpr int KeyNumpad9 = Zest::KeyNumpad0 + 9;
// The rows follow RaceAction's order and are indexed by it; a 0 in the second place means no
// second key.
constexpr std::array<std::array<int, RaceKeys::PlacesPerAction>, RaceActionCount> DefaultKeys = {{
    {'A', '1'},
    {'S', '2'},
    {'D', '3'},
    {'F', '4'},
    {'G', '5'},
    {'J', Zest::KeyLeft},
    {'K', Zest::KeyRight},
    {Zest::KeySpace, 0},
    {'P', 0},
    {Zest::KeyEscape, 0},
    {'M', 0},
}};

// These names are in RaceAction order, indexed the same way as DefaultKeys.
constexpr std::array<std::string_view, RaceActionCount> ActionNames = {
    "Card 1", "Card 2", "Card 3", "Card 4", "Card 5", "Left pile", "Right pile", "Flip", "Pause", "Menu", "Sound",
};

struct Punctuation {
    int key;
    const char* name;
};
// Both Bindable and KeyName read this table, so any key listed here is bindable and is shown with
// its listed name.
constexpr Punctuation PunctuationKeys[] = {
    {186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"},
    {192, "`"}, {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"},
};

std::size_t Index(RaceAction action)
{
    return static_cast<std::size_t>(action);
}

// One stored entry: "code,code".
std::optional<std::array<int, RaceKeys::PlacesPerAction>> ParseEntry(std::string_view entry)
{
    // std::from_chars accepts a leading minus but no plus sign or spaces. So "65,49" gives {65,
    // 49}, while "65, 49" fails at the space.
    std::array<int, RaceKeys::PlacesPerAction> places{};
    const char* at = entry.data();
    const char* const end = entry.data() + entry.size();
    for (int p = 0; p < RaceKeys::PlacesPerAction; ++p) {
        if (p > 0) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, places[static_cast<std::size_t>(p)]);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    // Trailing text such as "65,49x" rejects the whole entry.
    if (at != end) return std::nullopt;
    return places;
}

}  // namespace

RaceKeys::RaceKeys() : keys(DefaultKeys) {}

bool RaceKeys::Bindable(int key)
{
    // Only the upper-case letter codes count as letters.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return true;
    if (key >= Zest::KeyNumpad0 && key <= KeyNumpad9) return true;
    for (int sign : {Zest::KeyMultiply, Zest::KeyAdd, Zest::KeySubtract, Zest::KeyDecimal, Zest::KeyDivide})
        if (key == sign) return true;
    if (key == Zest::KeySpace || key == Zest::KeyLeft || key == Zest::KeyRight) return true;
    for (const Punctuation& p : PunctuationKeys)
        if (p.key == key) return true;
    return false;
}

// A stored key is good when a player could bind it, or when it is the action's own default.
bool RaceKeys::Takes(RaceAction action, int key)
{
    // 0, an empty place, is accepted, and so is an action's own default even when it is not
    // bindable, such as Escape for Menu.
    if (key == 0 || Bindable(key)) return true;
    for (int defaultKey : DefaultKeys[Index(action)])
        if (defaultKey == key) return true;
    return false;
}

std::optional<RaceAction> RaceKeys::ActionFor(int key) const
{
    // 0 never matches, so empty places report no action.
    if (key == 0) return std::nullopt;
    // The first match is returned; the no-key-twice rule means there is at most one.
    for (std::size_t a = 0; a < keys.size(); ++a)
        for (int bound : keys[a])
            if (bound == key) return static_cast<RaceAction>(a);
    return std::nullopt;
}

int RaceKeys::Key(RaceAction action, int place) const
{
    if (Index(action) >= keys.size() || place < 0 || place >= PlacesPerAction) return 0;
    return keys[Index(action)][static_cast<std::size_t>(place)];
}

bool RaceKeys::Bind(RaceAction action, int place, int key)
{
    if (Index(action) >= keys.size() || place < 0 || place >= PlacesPerAction || !Bindable(key)) return false;
    int& target = keys[Index(action)][static_cast<std::size_t>(place)];
    // Binding the key a place already holds changes nothing and reports false.
    if (target == key) return false;
    // Every place holding the key, including this action's other place, gets the target's old key.
    // For example, binding S to HandCard1's first place, which holds A, puts A in HandCard2's
    // first place. When the target was empty, that other place becomes empty.
    for (Places& places : keys)
        for (int& other : places)
            if (other == key) other = target;
    target = key;
    return true;
}

bool RaceKeys::Holds(int key) const
{
    return ActionFor(key).has_value();
}

std::string RaceKeys::ToText() const
{
    std::string text;
    for (std::size_t a = 0; a < keys.size(); ++a) {
        if (a > 0) text += ';';
        // Each entry is written as two numbers; the defaults begin "65,49" for A and 1.
        text += std::to_string(keys[a][0]) + ',' + std::to_string(keys[a][1]);
    }
    return text;
}

RaceKeys RaceKeys::FromText(std::string_view text, int* fellBack)
{
    RaceKeys result;
    // Starting from all zeros means Holds sees only the keys accepted so far.
    result.keys = {};
    std::array<bool, RaceActionCount> defaulted{};
    int fallbacks = 0;
    for (std::size_t a = 0; a < result.keys.size(); ++a) {
        // find gives npos when there is no ';', so the last entry takes the rest of the text. Once
        // the text runs out, the remaining actions parse an empty entry, which fails.
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::optional<Places> entry = ParseEntry(text.substr(0, end));
        // Any entries beyond the eleventh are ignored.
        text = end < text.size() ? text.substr(end + 1) : std::string_view();
        const auto action = static_cast<RaceAction>(a);
        // Two equal places are rejected, so "0,0", an action with no key at all, also falls back.
        bool good = entry.has_value() && (*entry)[0] != (*entry)[1];
        for (int p = 0; good && p < PlacesPerAction; ++p) {
            const int key = (*entry)[static_cast<std::size_t>(p)];
            // Holds looks only at earlier accepted actions, so when two entries share a key the
            // later one falls back.
            good = Takes(action, key) && !result.Holds(key);
        }
        if (good) {
            result.keys[a] = *entry;
        } else {
            defaulted[a] = true;
            ++fallbacks;
        }
    }
    // A default put back may collide with a key another action stored; that place is emptied
    // rather than the key bound twice.
    for (std::size_t a = 0; a < result.keys.size(); ++a) {
        // The defaulted actions are refilled in order, and each default key is checked against
        // everything placed before it. For example, if HandCard1 is damaged and HandCard5 stored
        // "65,0", HandCard1 becomes {0, '1'}.
        if (!defaulted[a]) continue;
        for (std::size_t p = 0; p < PlacesPerAction; ++p) {
            const int key = DefaultKeys[a][p];
            result.keys[a][p] = result.Holds(key) ? 0 : key;
        }
    }
    // The count includes actions whose defaults were partly emptied.
    if (fellBack) *fellBack = fallbacks;
    return result;
}

std::string RaceKeys::KeyName(int key)
{
    // Letters and digits are named by their own character.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    // For example, KeyNumpad0 + 4 gives "Num 4".
    if (key >= Zest::KeyNumpad0 && key <= KeyNumpad9) return "Num " + std::to_string(key - Zest::KeyNumpad0);
    switch (key) {
    case 0: return "";
    case Zest::KeySpace: return "Space";
    case Zest::KeyLeft: return "Left";
    case Zest::KeyRight: return "Right";
    case Zest::KeyUp: return "Up";
    case Zest::KeyDown: return "Down";
    case Zest::KeyEscape: return "Escape";
    case Zest::KeyReturn: return "Return";
    case Zest::KeyMultiply: return "Num *";
    case Zest::KeyAdd: return "Num +";
    case Zest::KeySubtract: return "Num -";
    case Zest::KeyDecimal: return "Num .";
    case Zest::KeyDivide: return "Num /";
    default: break;
    }
    for (const Punctuation& p : PunctuationKeys)
        if (p.key == key) return p.name;
    // Any other key is shown as "Key " followed by its decimal code.
    return "Key " + std::to_string(key);
}

std::string_view RaceKeys::ActionName(RaceAction action)
{
    // An action outside the table gets an empty name.
    return Index(action) < ActionNames.size() ? ActionNames[Index(action)] : std::string_view();
}

}  // namespace Vantro
