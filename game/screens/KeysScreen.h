#pragma once

#include "framework/types/Rect.h"
#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"
#include "game/data/RaceKeys.h"
#include "game/screens/ImageButton.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
}

namespace Vantro {

class ScreenContext;

// The race's keys, a page of the options: each race action with its two keys, one cell each.
//
//   input                          not listening                    listening on a cell
//   Return, Space or click (cell)  listen on it: "Press a key..."   -
//   a key a player may bind        -                                bound there, saved; a key
//                                                                   another cell had swaps with it
//                                                                   and the page names the swap
//   a key that cannot be bound     -                                refused by name, listening on
//   Escape                         presses close                    listening stops, no change
//   click on a cell                listen on it                     listen on that cell instead
//   click elsewhere                the button under it              listening stops, then the same
//   defaults                       every key back to its default, saved
//   close                          raises Close (back to the options, which keep where they return)
//
// By keyboard (KeyFocus) the ring goes over the cells row by row, then defaults and close; Up and
// Down move a whole row while on the cells. A held key's repeat neither presses nor binds. Every
// change is written to the settings store at once (ScreenContext::SaveKeys).
class KeysScreen : public Zest::Widget {
public:
    static constexpr int CellCount = RaceActionCount * RaceKeys::PlacesPerAction;
    static constexpr int NoCell = -1;
    // The table, screen pixels: a row per action, the name then the two cells.
    static constexpr int NameX = 164, FirstCellX = 336, CellWidth = 140, CellGap = 16;
    static constexpr int FirstRowY = 196, RowPitch = 28, CellHeight = 24;

    // Loads the background and the two buttons. `context` is not owned and must outlive the page.
    explicit KeysScreen(ScreenContext& context);
    ~KeysScreen() override;

    // Not listening, no message, the ring hidden on the first cell: as the page comes.
    void Reset();

    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void KeyDown(int key) override;
    // The ring shows again only after a key on this visit.
    void GotFocus() override;

    // The cell of `action`'s key in `place` (0 or 1), and where it lies on the screen.
    static constexpr int CellOf(RaceAction action, int place)
    {
        return static_cast<int>(action) * RaceKeys::PlacesPerAction + place;
    }
    static Zest::Rect CellBounds(int cell);
    // The cell under (x, y), screen pixels, or NoCell.
    static int CellAt(int x, int y);

    // The cell waiting for a key, or NoCell.
    int ListeningCell() const { return listening; }
    // The cell that took the old key in the last swap, or NoCell.
    int SwappedCell() const { return swapped; }
    // The line under the table: what the last key or button did.
    const std::string& Message() const { return message; }

    ImageButton defaultsButton;
    ImageButton closeButton;

    Zest::KeyFocus keyFocus;

private:
    static constexpr int DefaultsId = CellCount, CloseId = CellCount + 1;

    // A hit by the pointer or the keyboard on a cell or a button.
    void Press(int id);
    void Listen(int cell);
    void StopListening();
    // The key pressed while listening: bound, or refused.
    void Take(int key);
    void Bind(int cell, int key);
    void RestoreDefaults();
    void Close();
    // Up or Down on the cells: the same place one row up or down (wrapping); false elsewhere.
    bool MoveRow(int key);

    void DrawPanel(Zest::Graphics& g) const;
    void DrawRow(Zest::Graphics& g, int action) const;
    void DrawCell(Zest::Graphics& g, int cell) const;
    void DrawMessage(Zest::Graphics& g) const;

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;  // null when missing
    int listening = NoCell;
    int swapped = NoCell;
    bool refused = false;  // the message names a key that was refused
    std::string message;
};

}  // namespace Vantro
