/*
 * Builds the race keys panel's text from the live RaceKeys and draws it. Rows turns each action's
 * bound keys into a label and keys pair. Draw fills and outlines the panel at BoundsFor the font's
 * line spacing. It then writes the title, the card row, the other actions two to a line and the
 * cursor row, and puts back the colour it found.
 */
#include "game/screens/RaceKeysPanel.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "game/data/RaceKeys.h"
#include "game/screens/TextLayout.h"

namespace Vantro {

namespace {

constexpr int LabelGapPixels = 6;  // between a label and its keys
constexpr int HalfWidth = RaceKeysPanel::Width / 2;
const Zest::Color PanelColor(0, 0, 24, 168);
const Zest::Color EdgeColor(255, 204, 40, 160);
const Zest::Color LabelColor(255, 255, 255);
const Zest::Color KeysColor(255, 204, 40);
const char* const Title = "Race keys";

constexpr RaceAction Cards[] = {RaceAction::HandCard1, RaceAction::HandCard2, RaceAction::HandCard3,
                                RaceAction::HandCard4, RaceAction::HandCard5};
constexpr RaceAction Others[] = {RaceAction::LeftPile, RaceAction::RightPile, RaceAction::Flip,
                                 RaceAction::Pause,    RaceAction::Menu,      RaceAction::Sound};

// An empty name adds neither itself nor a separator, so an unbound place leaves no stray gap: "A",
// "", "C" joined with " " gives "A C".
void Append(std::string& to, const std::string& name, const char* separator)
{
    if (name.empty()) return;
    if (!to.empty()) to += separator;
    to += name;
}

std::string CardKeys(const RaceKeys& keys)
{
    std::string shown;
    // Groups by place rather than by card: every card's key at place 0, then "  /  ", then every
    // card's key at place 1. A place with no bound card adds nothing.
    for (int place = 0; place < RaceKeys::PlacesPerAction; ++place) {
        std::string names;
        for (const RaceAction card : Cards) Append(names, RaceKeys::KeyName(keys.Key(card, place)), " ");
        Append(shown, names, "  /  ");
    }
    return shown;
}

std::string ActionKeys(const RaceKeys& keys, RaceAction action)
{
    std::string shown;
    for (int place = 0; place < RaceKeys::PlacesPerAction; ++place)
        Append(shown, RaceKeys::KeyName(keys.Key(action, place)), " / ");
    return shown;
}

// A label and its keys from (x, baseline); keys that would pass `right` show only their first
// place, so a long rebinding stays inside the panel.
void DrawRow(Zest::Graphics& g, const RaceKeysPanel::Row& row, int x, int baseline, int right)
{
    const std::string label = row.label + ":";
    g.SetColor(LabelColor);
    g.DrawString(label, x, baseline);
    const int keysX = x + g.StringWidth(label) + LabelGapPixels;
    std::string keys = row.keys;
    // Cuts at the first " /", keeping only the first place. When no " /" is present, find gives
    // npos and substr keeps the whole string.
    if (keysX + g.StringWidth(keys) > right) keys = keys.substr(0, keys.find(" /"));
    g.SetColor(KeysColor);
    g.DrawString(keys, keysX, baseline);
}

}  // namespace

std::vector<RaceKeysPanel::Row> RaceKeysPanel::Rows(const RaceKeys& keys)
{
    std::vector<Row> rows{{"Cards", CardKeys(keys)}};
    for (const RaceAction action : Others) rows.push_back({std::string(RaceKeys::ActionName(action)), ActionKeys(keys, action)});
    rows.push_back({"Arrows + Return", "cursor"});
    return rows;
}

void RaceKeysPanel::Draw(Zest::Graphics& g, Zest::ImageFont* font, const RaceKeys& keys)
{
    if (!font) return;
    const int line = font->GetLineSpacing();
    const Zest::Rect bounds = BoundsFor(line);
    const Zest::Color before = g.GetColor();
    g.SetColor(PanelColor);
    g.FillRect(bounds);
    g.SetColor(EdgeColor);
    g.DrawRect(bounds.x, bounds.y, bounds.width - 1, bounds.height - 1);
    g.SetFont(font);
    const int left = bounds.x + PaddingPixels;
    const int middle = bounds.x + HalfWidth;
    const int right = bounds.Right() - PaddingPixels;
    // The title's baseline sits one ascent below the top padding, so its tallest glyphs start at
    // the padding.
    int baseline = bounds.y + PaddingPixels + font->GetAscent();
    g.SetColor(LabelColor);
    g.DrawString(Title, CentredText(bounds.x + bounds.width / 2, g.StringWidth(Title)), baseline);
    const std::vector<Row> rows = Rows(keys);
    baseline += line;
    DrawRow(g, rows.front(), left, baseline, right);
    // Rows 1 to size-2 are the Others pairs. Odd i starts a new line at left and must stop short
    // of middle; even i shares that baseline at middle. Six actions give three lines, matching
    // Lines.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const bool second = i % 2 == 0;  // of the pair on its line
        if (!second) baseline += line;
        DrawRow(g, rows[i], second ? middle : left, baseline, second ? right : middle - LabelGapPixels);
    }
    DrawRow(g, rows.back(), left, baseline + line, right);
    g.SetColor(before);
}

}  // namespace Vantro
