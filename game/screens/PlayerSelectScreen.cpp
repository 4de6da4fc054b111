#include "game/screens/PlayerSelectScreen.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/screens/DialogInput.h"
#include "game/screens/GameApp.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/NameEntryDialog.h"
#include "game/screens/ScreenTransition.h"

namespace Vantro {

namespace {

// Background, outline, new line, highlight, select bar, selected text: the list widget's order.
constexpr int ListColors[][3] = {{6, 49, 102},   {3, 3, 99},     {255, 255, 255},
                                 {255, 255, 255}, {23, 111, 221}, {255, 255, 255}};
constexpr bool AtEnd = false;  // AddLine: append, not sorted

}  // namespace

PlayerSelectScreen::PlayerSelectScreen(GameApp& app_)
    : app(app_), background(app_.GetImage("media/backgrounds/PlayerSelect.jpg"))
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
    return current >= 0 && current < lineCount ? current : NoLine;
}

void PlayerSelectScreen::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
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
    if (list && list->widgetManager) manager->RemoveWidget(list.get());
    if (scrollbar && scrollbar->widgetManager) manager->RemoveWidget(scrollbar.get());
}

void PlayerSelectScreen::CreateListAndScrollbar(Zest::WidgetManager& manager)
{
    list = std::make_unique<Zest::ListWidget>(ListId, app.smallFont.get(), this);
    list->SetColors(ListColors, static_cast<int>(std::size(ListColors)));
    list->drawOutline = true;
    scrollbar = std::make_unique<Zest::ScrollbarWidget>(ScrollbarId, list.get());
    scrollbar->SetInvisIfNoScroll(true);
    // Attached before the list is sized: sizing hands the list's page size to its scrollbar,
    // and a scrollbar whose page stays 0 counts one player as more than fits.
    list->scrollbar = scrollbar.get();
    GameApp::HideWidget(*list);
    GameApp::HideWidget(*scrollbar);
    manager.AddWidget(list.get());
    manager.AddWidget(scrollbar.get());
    list->Resize(ListRect.x, ListRect.y, ListRect.width, ListRect.height);
    scrollbar->ResizeScrollbar(ListRect.x + ListRect.width, ListRect.y, ScrollbarWidth, ListRect.height);
}

void PlayerSelectScreen::CreateButtons()
{
    selectButton = std::make_unique<ImageButton>(app, 256, 544, "media/UI/select.png", "media/UI/selectrollover.png");
    addButton = std::make_unique<ImageButton>(app, 352, 544, "media/UI/add.png", "media/UI/addrollover.png");
    deleteButton = std::make_unique<ImageButton>(app, 448, 544, "media/UI/delete.png", "media/UI/deleterollover.png");
    closeButton = std::make_unique<ImageButton>(app, 672, 544, "media/UI/x.png", "media/UI/xrollover.png");
    for (ImageButton* button : {selectButton.get(), addButton.get(), deleteButton.get(), closeButton.get()})
        button->Reload();
}

void PlayerSelectScreen::FillList()
{
    list->RemoveAll();
    ProfileStore& store = *app.profileStore;
    for (int i = 0; i < store.PlayerCount(); ++i) list->AddLine(store.GetPlayer(i).name, AtEnd);
    list->SetSelect(LineForCurrent(store.current, list->GetLineCount()));
}

// The list's line changes show the scrollbar whenever it has something to scroll, also while
// this screen is hidden (at loading, over the logo); it follows the screen instead.
void PlayerSelectScreen::ShowScrollbarIfNeeded()
{
    if (!scrollbar) return;
    const bool shown = visible && scrollbar->CanScroll();
    if (shown) GameApp::ShowWidget(*scrollbar);
    else GameApp::HideWidget(*scrollbar);
    scrollbar->upButton->SetVisible(shown);
    scrollbar->downButton->SetVisible(shown);
}

void PlayerSelectScreen::Show()
{
    app.BringToFront(*this);
    if (list) app.BringToFront(*list);
    if (scrollbar) app.BringToFront(*scrollbar);
}

void PlayerSelectScreen::Update()
{
    Widget::Update();
    if (visible) app.CountScreenUpdate();
    MarkDirty();
}

void PlayerSelectScreen::Draw(Zest::Graphics* g)
{
    if (!visible) return;
    if (background) g->DrawImage(background.get(), 0, 0);
    if (app.smallFont) {
        const std::string title = "Player: " + app.currentPlayerName;
        g->SetFont(app.smallFont.get());
        const int left = MainMenuScreen::CentredTextX(TitleCentreX, g->StringWidth(title));
        g->SetColor(Zest::Color(0, 0, 0));
        g->DrawString(title, left + ShadowOffset, TitleBaseY + ShadowOffset);
        g->SetColor(Zest::Color(255, 255, 255));
        g->DrawString(title, left, TitleBaseY);
    }
    for (ImageButton* button : {selectButton.get(), addButton.get(), deleteButton.get(), closeButton.get()})
        if (button) button->Draw(*g);
}

void PlayerSelectScreen::MouseMove(int x_, int y_)
{
    for (ImageButton* button : {selectButton.get(), addButton.get(), deleteButton.get(), closeButton.get()})
        if (button) button->MouseMove(x_, y_);
    MarkDirty();
}

ImageButton* PlayerSelectScreen::ButtonAt(int x_, int y_) const
{
    for (ImageButton* button : {selectButton.get(), addButton.get(), deleteButton.get(), closeButton.get()})
        if (button && button->HitTest(x_, y_, false)) return button;
    return nullptr;
}

void PlayerSelectScreen::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount) || !list || ScreenTransition::IsRunning(app)) return;
    ImageButton* clicked = ButtonAt(x_, y_);
    if (clicked == selectButton.get()) SelectChosen();
    else if (clicked == addButton.get()) OpenNameEntry();
    else if (clicked == deleteButton.get()) DeleteSelected();
    else if (clicked == closeButton.get()) Close();
}

void PlayerSelectScreen::ListClicked(int, int lineIndex, int)
{
    if (list) list->SetSelect(lineIndex);
}

bool PlayerSelectScreen::HasSelectedLine() const
{
    return list && list->selectIdx >= 0 && list->selectIdx < list->GetLineCount() &&
           list->selectIdx < app.profileStore->PlayerCount();
}

void PlayerSelectScreen::SelectChosen()
{
    if (!HasSelectedLine()) return;
    const int line = list->selectIdx;
    app.currentPlayerName = list->GetStringAt(line);
    app.profileStore->current = line;
    app.SetCurrentProfile(&app.profileStore->GetPlayer(line));
    ReturnToMainMenu(true);
}

void PlayerSelectScreen::OpenNameEntry()
{
    nameEntry = new NameEntryDialog(app);
    nameEntry->Resize(0, 0, GameApp::ScreenWidth, GameApp::ScreenHeight);
    app.AdoptWidget(nameEntry);  // it deletes itself when it closes
    if (app.widgetManager) app.widgetManager->AddWidget(nameEntry);
    nameEntry->Show();
}

void PlayerSelectScreen::DeleteSelected()
{
    if (!HasSelectedLine()) return;
    ProfileStore& store = *app.profileStore;
    const int line = list->selectIdx;
    // The pointer test as well: a current profile that the store's index does not name must not
    // be left pointing at a destroyed record.
    if (line == store.current || &store.GetPlayer(line) == app.CurrentProfile()) app.SetCurrentProfile(nullptr);
    store.RemovePlayer(line);
    list->RemoveLine(line);
    PlayerProfile* kept = app.CurrentProfile();
    PlayerProfile* next = kept ? store.SelectPlayerByName(kept->name) : nullptr;
    if (!next && store.PlayerCount() > 0) {
        store.current = store.PlayerCount() - 1;
        next = &store.GetPlayer(store.current);
    }
    app.SetCurrentProfile(next);
    MarkDirty();
    if (!next) {
        app.currentPlayerName.clear();
        OpenNameEntry();
        return;
    }
    app.currentPlayerName = next->name;
    list->SetSelect(LineForCurrent(store.current, list->GetLineCount()));
}

void PlayerSelectScreen::Close()
{
    closeButton->hover = false;
    closeButton->Reload();
    ReturnToMainMenu(false);
}

void PlayerSelectScreen::ReturnToMainMenu(bool newLap)
{
    GameApp::HideWidget(*this);
    MarkDirty();
    if (app.mainMenu) {
        GameApp::ShowWidget(*app.mainMenu);
        app.BringToFront(*app.mainMenu);
    }
    if (newLap) app.NewLap();
    ScreenTransition::Start(app, *this, ToMainMenu);
}

void PlayerSelectScreen::AddPlayer()
{
    ProfileStore& store = *app.profileStore;
    if (list) list->SetSelect(list->AddLine(app.currentPlayerName, AtEnd));
    ShowScrollbarIfNeeded();
    store.AddPlayer(std::make_unique<PlayerProfile>(app.currentPlayerName));
    store.current = store.PlayerCount() - 1;
    app.SetCurrentProfile(&store.GetPlayer(store.current));
    if (!app.playerSelectClosed) ReturnToMainMenu(true);
}

void PlayerSelectScreen::TransitionFinished(int id)
{
    if (id != ToMainMenu || !app.mainMenu) return;
    app.SetFocus(*app.mainMenu);
    app.playerSelectClosed = true;
    app.RefreshRollovers(*app.mainMenu);
}

}  // namespace Vantro
