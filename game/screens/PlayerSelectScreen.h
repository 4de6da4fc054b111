#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/Widget.h"
#include "game/screens/ImageButton.h"
#include "game/screens/ScreenFlow.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
class ListWidget;
class ScrollbarWidget;
}  // namespace Zest

namespace Vantro {

class NameEntryDialog;
class ScreenContext;

// The players of the profile store as a list with a scrollbar, and buttons to select, add
// (through a NameEntryDialog) or delete one, or close:
//
//   select (a player chosen), or a player added while the screen is open   raises PlayerChosen
//   close                                                                  raises Close
//
// The list and the scrollbar are widgets of their own in the widget manager, created when this
// screen is added to it; they start hidden and show with the screen (the scrollbar only when
// the players are more than fit).
// Select and delete act only on a selected line that exists (0 <= index < line count).
//
// By keyboard: Up and Down move the list's selection (scrolled into view), Delete presses delete;
// the ring (KeyFocus) goes over select, add, delete and close with Tab, Shift+Tab, Left and
// Right; Return or Space presses the button it is on (select until the ring moves), Escape
// presses close.
class PlayerSelectScreen : public Zest::Widget, public Zest::ListListener {
public:
    static constexpr int ListId = 1;
    static constexpr int ScrollbarId = 1;
    static constexpr Zest::Rect ListRect{263, 347, 253, 144};
    static constexpr int ScrollbarWidth = 16;
    static constexpr int TitleCentreX = 400;  // "Player: <name>", centred on this x
    static constexpr int TitleBaseY = 516;
    static constexpr int ShadowOffset = 2;    // the black copy, down and right, pixels
    static constexpr int NoLine = -1;

    // Loads the background. `context` is not owned.
    explicit PlayerSelectScreen(ScreenContext& context);
    ~PlayerSelectScreen() override;

    // Creates the list, the scrollbar and the buttons, and fills the list from the store.
    void AddedToManager(Zest::WidgetManager* manager) override;
    void RemovedFromManager(Zest::WidgetManager* manager) override;
    void Update() override;
    void Draw(Zest::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void ListClicked(int listId, int lineIndex, int clickCount) override;
    void KeyDown(int key) override;
    // The ring shows again only after a key on this visit (or after a dialog over it closed),
    // from select.
    void GotFocus() override;

    // Shows the screen with its list (and the scrollbar when needed) and brings them to the front.
    void Open();
    // Brings the screen, then the list, then the scrollbar to the front.
    void Show();
    // Shows the scrollbar and its arrows while this screen is visible and the list holds more
    // players than fit; hides them otherwise.
    void ShowScrollbarIfNeeded();
    // Appends a player named as the context's current player name and makes it current; when
    // the screen is open (the player-select-closed flag is false) raises PlayerChosen.
    void AddPlayer();
    // Opens a new name entry dialog over the window; it deletes itself when it closes.
    void OpenNameEntry();

    // The line to select for the store's current index: that index when it names a line, else
    // none.
    static int LineForCurrent(int current, int lineCount);

    // None before the screen is added to the widget manager.
    std::unique_ptr<Zest::ListWidget> list;
    std::unique_ptr<Zest::ScrollbarWidget> scrollbar;
    std::unique_ptr<ImageButton> selectButton;
    std::unique_ptr<ImageButton> addButton;
    std::unique_ptr<ImageButton> deleteButton;
    std::unique_ptr<ImageButton> closeButton;
    NameEntryDialog* nameEntry = nullptr;  // the last one opened, not owned; may be gone
    Zest::KeyFocus keyFocus;

private:
    enum ButtonId { SelectId, AddId, DeleteId, CloseId };

    // A hit by the pointer or the keyboard: the button's click, then what it does.
    void Press(ButtonId id);
    // The selection `step` lines further, kept inside the list and scrolled into view; the first
    // line when none is selected.
    void MoveSelection(int step);
    void ScrollIntoView(int line);
    void CreateListAndScrollbar(Zest::WidgetManager& manager);
    void CreateButtons();
    void FillList();
    bool HasSelectedLine() const;
    void SelectChosen();
    void DeleteSelected();
    void Close();
    void Leave(ScreenEvent event);
    void NameEntryClosed(const NameEntryDialog* dialog);
    // The button under (x, y), silently (Press clicks it).
    ImageButton* ButtonAt(int x, int y) const;

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;  // null when missing
};

}  // namespace Vantro
