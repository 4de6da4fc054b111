/*
 * Runs the player choice screen: a list widget with its scrollbar, plus four image buttons that
 * act through Press. The list and scrollbar are created on the first addition to a widget manager
 * and added to that manager as separate widgets. The list is refilled from the profile store on
 * every addition, with the store's current index selected. Choosing, adding and deleting a player
 * each write the store's current index, the context's current profile and its current player name
 * together. A deletion that leaves no players opens the name entry dialog at once. The list and
 * scrollbar are taken out of their manager when this screen is removed or destroyed.
 */
#include "game/screens/PlayerSelectScreen.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "framework/app/ZestAppBase.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/NameEntryDialog.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/TextLayout.h"
#include "game/screens/WidgetWords.h"

#include <algorithm>

namespace Vantro {

namespace {

// Background, outline, new line, highlight, select bar, selected text: the list widget's order.
constexpr int ListColors[][3] = {{6, 49, 102},   {3, 3, 99},     {255, 255, 255},
                                 {255, 255, 255}, {23, 111, 221}, {255, 255, 255}};
constexpr bool AtEnd = false;  // AddLine: append, not sorted

}  // namespace

PlayerSelectScreen::PlayerSelectScreen(ScreenContext& context_)
    : context(context_), background(context_.GetImage("media/backgrounds/PlayerSelect.jpg"))
{
}

PlayerSelectScreen::~PlayerSelectScreen()
{
    // The list and scrollbar must not stay in a manager that outlives them.
    if (list && list->widgetManager) list->widgetManager->RemoveWidget(list.get());
    if (scrollbar && scrollbar->widgetManager) scrollbar->widgetManager->RemoveWidget(scrollbar.get());
}

int PlayerSelectScreen::LineForCurrent(int current, int lineCount)
{
    // Turns the store's current index into a list line, or NoLine when it is out of range.
    // Examples with 3 lines: current 1 gives 1, current 3 gives NoLine, current -1 gives NoLine.
    return current >= 0 && current < lineCount ? current : NoLine;
}

void PlayerSelectScreen::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // The list doubles as the created flag: the widgets and buttons are made only on the first
    // addition. The refill and the scrollbar check run on every addition.
    if (!list) {
        CreateListAndScrollbar(*manager);
        CreateButtons();
    }
    FillList();
    ShowScrollbarIfNeeded();
}

void PlayerSelectScreen::RemovedFromManager(Zest::WidgetManager* manager)
{
    Widget::RemovedFromManager(manager);
    // The list or scrollbar is skipped when it has not been created yet or is in no manager.
    if (list && list->widgetManager) manager->RemoveWidget(list.get());
    if (scrollbar && scrollbar->widgetManager) manager->RemoveWidget(scrollbar.get());
}

void PlayerSelectScreen::CreateListAndScrollbar(Zest::WidgetManager& manager)
{
    list = std::make_unique<Zest::ListWidget>(ListId, context.Font(GameFont::Small), this);
    // Six colours are set, in the list widget's own order as given in ListColors.
    list->SetColors(ListColors, static_cast<int>(std::size(ListColors)));
    list->drawOutline = true;
    scrollbar = std::make_unique<Zest::ScrollbarWidget>(ScrollbarId, list.get());
    scrollbar->SetInvisIfNoScroll(true);
    // Attached before the list is sized: sizing hands the list's page size to its scrollbar,
    // and a scrollbar whose page stays 0 counts one player as more than fits.
    list->scrollbar = scrollbar.get();
    // Both start hidden. Open shows the list, and ShowScrollbarIfNeeded decides whether the
    // scrollbar is shown.
    HideWidget(*list);
    HideWidget(*scrollbar);
    manager.AddWidget(list.get());
    manager.AddWidget(scrollbar.get());
    list->Resize(ListRect.x, ListRect.y, ListRect.width, ListRect.height);
    // The scrollbar sits just right of the list, with the same top and height, ScrollbarWidth
    // pixels wide.
    scrollbar->ResizeScrollbar(ListRect.x + ListRect.width, ListRect.y, ScrollbarWidth, ListRect.height);
}

void PlayerSelectScreen::CreateButtons()
{
    selectButton = std::make_unique<ImageButton>(context.Framework(), 256, 544, "media/UI/select.png", "media/UI/selectrollover.png");
    addButton = std::make_unique<ImageButton>(context.Framework(), 352, 544, "media/UI/add.png", "media/UI/addrollover.png");
    deleteButton = std::make_unique<ImageButton>(context.Framework(), 448, 544, "media/UI/delete.png", "media/UI/deleterollover.png");
    closeButton = std::make_unique<ImageButton>(context.Framework(), 672, 544, "media/UI/x.png", "media/UI/xrollover.png");
    for (ImageButton* button : {selectButton.get(), addButton.get(), deleteButton.get(), closeButton.get()})
        button->Reload();
    // The keyboard order is select, add, delete, close.
    keyFocus.SetStops({FocusStop(SelectId, *selectButton), FocusStop(AddId, *addButton),
                       FocusStop(DeleteId, *deleteButton), FocusStop(CloseId, *closeButton)});
}

void PlayerSelectScreen::FillList()
{
    // Rebuilt from scratch with one line per stored player in store order, so a line index is also
    // a store index.
    list->RemoveAll();
    ProfileStore& store = context.Profiles();
    for (int i = 0; i < store.PlayerCount(); ++i) list->AddLine(store.GetPlayer(i).name, AtEnd);
    list->SetSelect(LineForCurrent(store.current, list->GetLineCount()));
}

// The list's line changes show the scrollbar whenever it has something to scroll, also while
// this screen is hidden (at loading, over the logo); it follows the screen instead.
void PlayerSelectScreen::ShowScrollbarIfNeeded()
{
    if (!scrollbar) return;
    // Shown only while this screen is visible and the list has more lines than fit. The arrow
    // buttons follow, so none stay visible when the bar is hidden.
    const bool shown = visible && scrollbar->CanScroll();
    if (shown) ShowWidget(*scrollbar);
    else HideWidget(*scrollbar);
    scrollbar->upButton->SetVisible(shown);
    scrollbar->downButton->SetVisible(shown);
}

void PlayerSelectScreen::Open()
{
    // The screen is shown before the scrollbar check, so visible is already true when
    // ShowScrollbarIfNeeded tests it.
    ShowWidget(*this);
    if (list) ShowWidget(*list);
    ShowScrollbarIfNeeded();
    context.BringToFront(*this);
    // Show brings the screen, then the list, then the scrollbar to the front, which leaves the
    // list and scrollbar above the screen.
    Show();
}

void PlayerSelectScreen::Show()
{
    context.BringToFront(*this);
    if (list) context.BringToFront(*list);
    if (scrollbar) context.BringToFront(*scrollbar);
}

void PlayerSelectScreen::Update()
{
    Widget::Update();
    if (visible) context.CountScreenUpdate();
    MarkDirty();
}

void PlayerSelectScreen::Draw(Zest::Graphics* g)
{
    if (!visible) return;
    if (background) g->DrawImage(background.get(), 0, 0);
    if (Zest::ImageFont* font = context.Font(GameFont::Small)) {
        // The title shows the context's current player name, centred on TitleCentreX. A black copy
        // offset by ShadowOffset is drawn first as a shadow. Nothing is drawn when the small font
        // is missing.
        const std::string title = "Player: " + context.CurrentPlayerName();
        g->SetFont(font);
        const int left = CentredText(TitleCentreX, g->StringWidth(title));
        g->SetColor(Zest::Color(0, 0, 0));
        g->DrawString(title, left + ShadowOffset, TitleBaseY + ShadowOffset);
        g->SetColor(Zest::Color(255, 255, 255));
        g->DrawString(title, left, TitleBaseY);
    }
    for (ImageButton* button : {selectButton.get(), addButton.get(), deleteButton.get(), closeButton.get()})
        if (button) button->Draw(*g);
    keyFocus.Draw(*g);
}

void PlayerSelectScreen::MouseMove(int x_, int y_)
{
    for (ImageButton* button : {selectButton.get(), addButton.get(), deleteButton.get(), closeButton.get()})
        if (button) button->MouseMove(x_, y_);
    MarkDirty();
}

ImageButton* PlayerSelectScreen::ButtonAt(int x_, int y_) const
{
    // Buttons are tried in order, and the first hit is returned. The result is null when nothing
    // is hit or the buttons do not exist yet.
    for (ImageButton* button : {selectButton.get(), addButton.get(), deleteButton.get(), closeButton.get()})
        if (button && button->HitTest(x_, y_, true)) return button;
    return nullptr;
}

void PlayerSelectScreen::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount)) return;
    keyFocus.Hide();
    MarkDirty();
    // A click still hides the ring when the list is missing or a screen change fades, but presses
    // nothing then.
    if (!list || context.ScreenChanging()) return;
    const ImageButton* clicked = ButtonAt(x_, y_);
    if (clicked == selectButton.get()) Press(SelectId);
    else if (clicked == addButton.get()) Press(AddId);
    else if (clicked == deleteButton.get()) Press(DeleteId);
    else if (clicked == closeButton.get()) Press(CloseId);
}

void PlayerSelectScreen::ListClicked(int, int lineIndex, int)
{
    keyFocus.Hide();
    MarkDirty();
    // A list click only moves the selection; choosing still goes through the select button or the
    // keyboard.
    if (list) list->SetSelect(lineIndex);
}

void PlayerSelectScreen::KeyDown(int key)
{
    if (!visible || ShortcutHeld(*this)) return;  // it keeps the focus while fading out
    // Up and Down move the list's selection rather than the ring, and Delete presses delete
    // wherever the ring is. Other keys go to the focus ring.
    if (key == Zest::KeyUp || key == Zest::KeyDown) {
        MoveSelection(key == Zest::KeyUp ? -1 : 1);
        return;
    }
    if (key == Zest::KeyDelete) {
        Press(DeleteId);
        return;
    }
    ApplyFocusKey(
        *this, keyFocus, key, [this](int id) { Press(static_cast<ButtonId>(id)); }, [this] { Press(CloseId); });
}

// While the ring is hidden Return means select, whichever button the ring was on before.
void PlayerSelectScreen::GotFocus()
{
    Widget::GotFocus();
    keyFocus.Hide();
    keyFocus.Select(SelectId);
    MarkDirty();
}

void PlayerSelectScreen::Press(ButtonId id)
{
    // The same guard as in MouseDown, because key presses reach Press directly.
    if (!list || context.ScreenChanging()) return;
    switch (id) {
    case SelectId: selectButton->Click(); SelectChosen(); break;
    case AddId: addButton->Click(); OpenNameEntry(); break;
    case DeleteId: deleteButton->Click(); DeleteSelected(); break;
    case CloseId: closeButton->Click(); Close(); break;
    }
}

void PlayerSelectScreen::MoveSelection(int step)
{
    if (!list || list->GetLineCount() == 0) return;
    const int last = list->GetLineCount() - 1;
    const int selected = list->selectIdx;
    const int line = selected < 0 || selected > last ? 0 : std::clamp(selected + step, 0, last);
    list->SetSelect(line);
    ScrollIntoView(line);
    list->MarkDirty();
}

void PlayerSelectScreen::ScrollIntoView(int line)
{
    if (!scrollbar) return;
    if (line < list->position) scrollbar->SetValue(line);
    else if (line + 1 > list->position + list->pageSize) scrollbar->SetValue(line + 1 - list->pageSize);
}

bool PlayerSelectScreen::HasSelectedLine() const
{
    // Also checked against the store's count, so the indexing below stays in range if the list and
    // store disagree.
    return list && list->selectIdx >= 0 && list->selectIdx < list->GetLineCount() &&
           list->selectIdx < context.Profiles().PlayerCount();
}

void PlayerSelectScreen::SelectChosen()
{
    if (!HasSelectedLine()) return;
    const int line = list->selectIdx;
    // The name, store index and profile all come from the same line.
    context.SetCurrentPlayerName(list->GetStringAt(line));
    context.Profiles().current = line;
    context.SetCurrentProfile(&context.Profiles().GetPlayer(line));
    Leave(ScreenEvent::PlayerChosen);
}

void PlayerSelectScreen::OpenNameEntry()
{
    // The first callback adds the player; the second forgets the dialog when it reports that it is
    // going.
    nameEntry = new NameEntryDialog(
        context, [this] { AddPlayer(); }, [this](const NameEntryDialog* dialog) { NameEntryClosed(dialog); });
    Zest::ZestAppBase& framework = context.Framework();
    // The dialog covers the whole window.
    nameEntry->Resize(0, 0, framework.width, framework.height);
    framework.AdoptWidget(nameEntry);  // it deletes itself when it closes
    // It is added to the framework's manager only when one exists, but Show is called either way.
    if (framework.widgetManager) framework.widgetManager->AddWidget(nameEntry);
    nameEntry->Show();
}

void PlayerSelectScreen::NameEntryClosed(const NameEntryDialog* dialog)
{
    if (nameEntry == dialog) nameEntry = nullptr;
}

void PlayerSelectScreen::DeleteSelected()
{
    if (!HasSelectedLine()) return;
    ProfileStore& store = context.Profiles();
    const int line = list->selectIdx;
    // The pointer test as well: a current profile that the store's index does not name must not
    // be left pointing at a destroyed record.
    if (line == store.current || &store.GetPlayer(line) == context.CurrentProfile())
        context.SetCurrentProfile(nullptr);
    // The store and the list both drop the line, so line and store indices stay aligned.
    store.RemovePlayer(line);
    list->RemoveLine(line);
    PlayerProfile* kept = context.CurrentProfile();
    // A current profile that survived is looked up again by name in the store after the removal.
    PlayerProfile* next = kept ? store.SelectPlayerByName(kept->name) : nullptr;
    if (!next && store.PlayerCount() > 0) {
        // Otherwise the last remaining player becomes current. For example, deleting the current
        // player of four leaves three and makes index 2 current.
        store.current = store.PlayerCount() - 1;
        next = &store.GetPlayer(store.current);
    }
    context.SetCurrentProfile(next);
    MarkDirty();
    if (!next) {
        // With no players left, the name is cleared and the name entry opens at once.
        context.SetCurrentPlayerName({});
        OpenNameEntry();
        return;
    }
    context.SetCurrentPlayerName(next->name);
    // The list's selection follows the store's new current index.
    list->SetSelect(LineForCurrent(store.current, list->GetLineCount()));
}

void PlayerSelectScreen::Close()
{
    // Hover is cleared and the picture reloaded so the close button looks normal when the screen
    // opens again.
    closeButton->hover = false;
    closeButton->Reload();
    Leave(ScreenEvent::Close);
}

// The flow hides this screen at once and deals a fresh lap for a chosen player.
void PlayerSelectScreen::Leave(ScreenEvent event)
{
    context.Raise(Screen::PlayerSelect, event, this);
}

void PlayerSelectScreen::AddPlayer()
{
    ProfileStore& store = context.Profiles();
    // The new line is appended and selected. Because AddLine appends here, its index equals the
    // store index the new profile gets below.
    if (list) list->SetSelect(list->AddLine(context.CurrentPlayerName(), AtEnd));
    ShowScrollbarIfNeeded();
    // The profile's name is the context's current player name, the same one used for the list
    // line.
    store.AddPlayer(std::make_unique<PlayerProfile>(context.CurrentPlayerName()));
    store.current = store.PlayerCount() - 1;
    context.SetCurrentProfile(&store.GetPlayer(store.current));
    // Unless the context reports player select as closed, adding a player also chooses it and
    // leaves the screen.
    if (!context.PlayerSelectClosed()) Leave(ScreenEvent::PlayerChosen);
}

}  // namespace Vantro
