#include "game/data/RaceKeys.h"

#include "framework/platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace Vantro {
namespace {

using Zest::KeyEscape;
using Zest::KeyLeft;
using Zest::KeyReturn;
using Zest::KeySpace;

// No key is in two places, whatever happened to the bindings.
void ExpectEachKeyOnce(const RaceKeys& keys)
{
    std::multiset<int> seen;
    for (int a = 0; a < RaceActionCount; ++a)
        for (int p = 0; p < RaceKeys::PlacesPerAction; ++p)
            if (const int key = keys.Key(static_cast<RaceAction>(a), p)) seen.insert(key);
    for (int key : seen) EXPECT_EQ(seen.count(key), 1u) << RaceKeys::KeyName(key);
}

TEST(RaceKeysTest, TheDefaultsNameEachActionsKeys)
{
    const RaceKeys keys;
    const struct {
        int key;
        std::optional<RaceAction> action;
    } cases[] = {
        {'A', RaceAction::HandCard1}, {'1', RaceAction::HandCard1}, {'G', RaceAction::HandCard5},
        {'5', RaceAction::HandCard5}, {'J', RaceAction::LeftPile},  {KeyLeft, RaceAction::LeftPile},
        {'K', RaceAction::RightPile}, {KeySpace, RaceAction::Flip}, {'P', RaceAction::Pause},
        {KeyEscape, RaceAction::Menu}, {'M', RaceAction::Sound},    {'Q', std::nullopt},
        {KeyReturn, std::nullopt},    {0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keys.ActionFor(c.key), c.action) << RaceKeys::KeyName(c.key);
    ExpectEachKeyOnce(keys);
}

TEST(RaceKeysTest, BindingAKeyHeldElsewhereSwapsThePlaces)
{
    RaceKeys keys;
    // Left-handed: the hand cards on the right of the keyboard.
    EXPECT_TRUE(keys.Bind(RaceAction::HandCard1, 0, 'H'));
    EXPECT_EQ(keys.ActionFor('H'), RaceAction::HandCard1);
    EXPECT_EQ(keys.ActionFor('A'), std::nullopt);
    // J belongs to the left pile: the left pile takes H's place's old key, H.
    EXPECT_TRUE(keys.Bind(RaceAction::HandCard1, 0, 'J'));
    EXPECT_EQ(keys.ActionFor('J'), RaceAction::HandCard1);
    EXPECT_EQ(keys.Key(RaceAction::LeftPile, 0), 'H');
    ExpectEachKeyOnce(keys);
    // The same key again, and keys no one may bind, change nothing.
    const RaceKeys before = keys;
    EXPECT_FALSE(keys.Bind(RaceAction::HandCard1, 0, 'J'));
    for (int key : {int(Zest::KeyTab), int(KeyReturn), int(Zest::KeyUp), int(KeyEscape), int(Zest::KeyF4), 0})
        EXPECT_FALSE(keys.Bind(RaceAction::Flip, 0, key)) << key;
    EXPECT_FALSE(keys.Bind(RaceAction::Flip, 2, 'Z'));
    EXPECT_EQ(keys, before);
    keys.RestoreDefaults();
    EXPECT_EQ(keys, RaceKeys());
}

TEST(RaceKeysTest, StoredKeysComeBackAndEachDamagedEntryFallsBackAlone)
{
    RaceKeys rebound;
    rebound.Bind(RaceAction::Flip, 0, 'B');
    rebound.Bind(RaceAction::HandCard3, 1, Zest::KeyNumpad0 + 3);
    int fellBack = -1;
    EXPECT_EQ(RaceKeys::FromText(rebound.ToText(), &fellBack), rebound);
    EXPECT_EQ(fellBack, 0);

    const struct {
        const char* text;
        int fellBack;
        RaceAction action;  // an action whose keys are checked
        int key0;
        int key1;
    } cases[] = {
        // Flip stored as B, nothing else touched.
        {"65,49;83,50;68,51;70,52;71,53;74,37;75,39;66,0;80,0;27,0;77,0", 0, RaceAction::Flip, 'B', 0},
        // Card 2 damaged: only it takes its default.
        {"65,49;x;68,51;70,52;71,53;74,37;75,39;66,0;80,0;27,0;77,0", 1, RaceAction::HandCard2, 'S', '2'},
        // An unknown key code (F4) and a negative one.
        {"65,49;83,50;68,51;70,52;71,53;74,37;75,39;115,0;80,0;27,0;77,0", 1, RaceAction::Flip, KeySpace, 0},
        {"65,49;83,50;68,51;70,52;71,53;74,37;75,39;-32,0;80,0;27,0;77,0", 1, RaceAction::Flip, KeySpace, 0},
        // Sound stored with Card 1's key: Sound falls back to M.
        {"65,49;83,50;68,51;70,52;71,53;74,37;75,39;32,0;80,0;27,0;65,0", 1, RaceAction::Sound, 'M', 0},
        // Cut short after three entries: the rest are the defaults.
        {"81,49;83,50;68,51", 8, RaceAction::HandCard1, 'Q', '1'},
        // A stored key that a default put back would double: the default's place stays empty.
        {"65,49;83,50;68,51;70,52;71,53;74,37;75,39;80,0;junk;27,0;77,0", 1, RaceAction::Pause, 0, 0},
        // Nothing readable at all.
        {"", RaceActionCount, RaceAction::Menu, KeyEscape, 0},
        {"\xff\xfe;;;", RaceActionCount, RaceAction::HandCard5, 'G', '5'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RaceKeys keys = RaceKeys::FromText(c.text, &fellBack);
        EXPECT_EQ(fellBack, c.fellBack);
        EXPECT_EQ(keys.Key(c.action, 0), c.key0);
        EXPECT_EQ(keys.Key(c.action, 1), c.key1);
        ExpectEachKeyOnce(keys);
    }
}

TEST(RaceKeysTest, KeysAndActionsHaveTheNamesThePagesShow)
{
    const struct {
        int key;
        const char* name;
    } cases[] = {{'A', "A"}, {'7', "7"}, {KeySpace, "Space"}, {KeyLeft, "Left"}, {Zest::KeyNumpad0 + 4, "Num 4"},
                 {KeyEscape, "Escape"}, {188, ","}, {0, ""}};
    for (const auto& c : cases) EXPECT_EQ(RaceKeys::KeyName(c.key), c.name);
    EXPECT_EQ(RaceKeys::ActionName(RaceAction::HandCard1), "Card 1");
    EXPECT_EQ(RaceKeys::ActionName(RaceAction::RightPile), "Right pile");
    EXPECT_EQ(RaceKeys::ActionName(RaceAction::Sound), "Sound");
}

}  // namespace
}  // namespace Vantro
