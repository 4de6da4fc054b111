#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vantro {

// What a key can do in the race. The five hand cards, left to right, then the pile choice for a
// card that fits both centre piles, the flip and the three buttons of the board.
enum class RaceAction : std::uint8_t {
    HandCard1,
    HandCard2,
    HandCard3,
    HandCard4,
    HandCard5,
    LeftPile,
    RightPile,
    Flip,
    Pause,
    Menu,
    Sound,
};
inline constexpr int RaceActionCount = 11;

// The keys of the race: each action has two places for a key (0 in a place: none). No key is in
// two places. Keys are the framework's virtual key codes (framework/platform/KeyCodes.h).
//
//   action       defaults        action       defaults
//   HandCard1    A  1            LeftPile     J  Left
//   HandCard2    S  2            RightPile    K  Right
//   HandCard3    D  3            Flip         Space
//   HandCard4    F  4            Pause        P
//   HandCard5    G  5            Menu         Escape
//                                Sound        M
//
// Stored as text: one entry per action in the order above, separated by ';', each the two key
// codes in decimal separated by ','. Reading falls back to the default for each action whose
// entry is missing or damaged, names a key a player cannot bind, or takes a key an earlier action
// already has; the other actions keep what was stored.
class RaceKeys {
public:
    static constexpr int PlacesPerAction = 2;

    RaceKeys();  // the defaults

    // The action `key` is bound to, if any.
    std::optional<RaceAction> ActionFor(int key) const;
    // The key in `place` (0 or 1) of `action`; 0 for none.
    int Key(RaceAction action, int place) const;
    // Puts `key` in `place` of `action`. When another place holds `key`, that place gets the key
    // this place held (a swap, so no key is bound twice). A key that cannot be bound changes nothing.
    // Returns whether the binding changed.
    bool Bind(RaceAction action, int place, int key);
    void RestoreDefaults() { *this = RaceKeys(); }

    std::string ToText() const;
    // The keys `text` names, with the defaults where it is damaged (see above). `fellBack`, when
    // given, is set to the number of actions that took their default.
    static RaceKeys FromText(std::string_view text, int* fellBack = nullptr);

    // Keys a player may put on an action: letters, digits, the keypad's digits and signs, Space,
    // Left, Right and the punctuation keys. Not Tab, Return, Up, Down (the focus and the cursor use
    // them), Escape (leaves the Keys page; it is Menu's default all the same), modifiers or
    // function keys.
    static bool Bindable(int key);
    // The key's name as the Keys page and the help show it: "A", "7", "Space", "Left", "Num 4", ...
    // "" for 0.
    static std::string KeyName(int key);
    // "Card 1" ... "Card 5", "Left pile", "Right pile", "Flip", "Pause", "Menu", "Sound".
    static std::string_view ActionName(RaceAction action);

    bool operator==(const RaceKeys&) const = default;

private:
    using Places = std::array<int, PlacesPerAction>;
    static bool Takes(RaceAction action, int key);
    bool Holds(int key) const;

    std::array<Places, RaceActionCount> keys{};
};

}  // namespace Vantro
