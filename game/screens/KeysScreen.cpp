/*
 * A key-binding page: a grid of cells, one for each race action and key place, plus defaults and
 * close buttons, reached by pointer or KeyFocus. A cell's number is action·PlacesPerAction +
 * place; ActionOf and PlaceOf undo it, and CellBounds places the cell on screen. Press sends a
 * cell to Listen, which sets `listening`, and the next key that is not a repeat goes to Take,
 * which cancels, refuses or calls Bind; Bind notes the swap, saves through the context and writes
 * the message. Drawing reads listening, swapped, refused and message each frame.
 */
#include "game/screens/KeysScreen.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"
#include "game/match/SoundIds.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/PlayEffect.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/TextLayout.h"

#include <vector>

namespace Vantro {

namespace {

// The panel over the options' background, in the colours of the game's other panels.
constexpr Zest::Rect Panel{140, 150, 520, 436};
// The rim's width inside Panel, the title and message baselines, and the offset of the black copy
// drawn under text.
constexpr int RimPixels = 3;
constexpr int TitleBaseY = 182;
constexpr int MessageBaseY = 526;
constexpr int ShadowOffset = 2;
const Zest::Color PanelFill(35, 52, 126, 235), PanelRim(255, 210, 63), CellFill(60, 100, 200),
    ListeningFill(255, 204, 40), SwappedFill(20, 167, 160), RefusedText(255, 150, 120);

// With two places per action, cell 5 is action 2, place 1.
RaceAction ActionOf(int cell)
{
    return static_cast<RaceAction>(cell / RaceKeys::PlacesPerAction);
}

int PlaceOf(int cell)
{
    return cell % RaceKeys::PlacesPerAction;
}

// "Card 1 (second key)" style names for the messages.
std::string CellName(int cell)
{
    // Place 0 gets the bare action name.
    return std::string(RaceKeys::ActionName(ActionOf(cell))) + (PlaceOf(cell) == 0 ? "" : " (second key)");
}

std::string KeyOrNone(int key)
{
    // A key code of 0 is shown as no key.
    return key == 0 ? "no key" : RaceKeys::KeyName(key);
}

void DrawShadowed(Zest::Graphics& g, const std::string& text, int x, int y, const Zest::Color& colour)
{
    // The black copy is drawn first and offset down-right, so the coloured text sits over it.
    g.SetColor(Zest::Color(0, 0, 0));
    g.DrawString(text, x + ShadowOffset, y + ShadowOffset);
    g.SetColor(colour);
    g.DrawString(text, x, y);
}

}  // namespace

KeysScreen::KeysScreen(ScreenContext& context_)
    : defaultsButton(context_.Framework(), 320, 540, "media/UI/Defaults.png", "media/UI/DefaultsOver.png"),
      closeButton(context_.Framework(), 672, 544, "media/UI/x.png", "media/UI/xrollover.png"),
      context(context_),
      background(context_.GetImage("media/backgrounds/OptionsScreen.jpg"))
{
    // Each button needs one Reload after construction to have a picture at all.
    defaultsButton.Reload();
    closeButton.Reload();
    std::vector<Zest::KeyFocus::Stop> stops;
    // The stops are added in cell order, so the ring goes row by row and then to defaults and
    // close. Cell stop ids are the cell numbers, and DefaultsId and CloseId follow the last cell,
    // so no ids clash.
    for (int cell = 0; cell < CellCount; ++cell)
        stops.push_back({cell, [cell] { return CellBounds(cell); }, {}});
    stops.push_back(FocusStop(DefaultsId, defaultsButton));
    stops.push_back(FocusStop(CloseId, closeButton));
    keyFocus.SetStops(std::move(stops));
}

KeysScreen::~KeysScreen() = default;

Zest::Rect KeysScreen::CellBounds(int cell)
{
    const int row = cell / RaceKeys::PlacesPerAction;
    // For example, cell 3 is row 1, place 1: x = 336 + 1·156 = 492, y = 196 + 28 = 224, 140 by 24
    // pixels.
    return Zest::Rect(FirstCellX + PlaceOf(cell) * (CellWidth + CellGap), FirstRowY + row * RowPitch, CellWidth,
                      CellHeight);
}

int KeysScreen::CellAt(int x, int y)
{
    for (int cell = 0; cell < CellCount; ++cell)
        if (CellBounds(cell).Contains(x, y)) return cell;
    return NoCell;
}

void KeysScreen::Reset()
{
    listening = swapped = NoCell;
    refused = false;
    message.clear();
    // The ring is placed on cell 0 but stays hidden until a key shows it.
    keyFocus.Select(0);
    keyFocus.Hide();
    MarkDirty();
}

void KeysScreen::Update()
{
    Widget::Update();
    if (visible) context.CountScreenUpdate();
    // The page is marked dirty every update, so hover and messages repaint without further
    // bookkeeping.
    MarkDirty();
}

void KeysScreen::MouseMove(int x_, int y_)
{
    defaultsButton.MouseMove(x_, y_);
    closeButton.MouseMove(x_, y_);
    MarkDirty();
}

void KeysScreen::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount)) return;
    keyFocus.Hide();
    MarkDirty();
    // Cells are in screen pixels, so the widget's position is added to the local point. A click on
    // a cell listens there, even instead of another listening cell.
    if (const int cell = CellAt(x + x_, y + y_); cell != NoCell) {
        Press(cell);
        return;
    }
    // Any other click ends listening before the buttons are tested.
    StopListening();
    // The hit tests are silent because RestoreDefaults and Close make the click, so each press
    // gives one sound.
    if (defaultsButton.HitTest(x_, y_, true)) Press(DefaultsId);
    else if (closeButton.HitTest(x_, y_, true)) Press(CloseId);
}

void KeysScreen::KeyDown(int key)
{
    if (ShortcutHeld(*this)) return;
    // A held key binds once: its repeat is not a second key for the next cell.
    if (listening != NoCell) {
        // While listening, every key goes to Take, including Tab and arrows, so navigation pauses
        // until the key is bound or Escape is pressed.
        if (!widgetManager || !widgetManager->LastKeyRepeated()) Take(key);
        return;
    }
    // Up and Down on a cell move a row here before focus handling sees them.
    if (MoveRow(key)) return;
    // Going back from the page runs Press(CloseId), the same path as the close button.
    ApplyFocusKey(*this, keyFocus, key, [this](int id) { Press(id); }, [this] { Press(CloseId); });
}

bool KeysScreen::MoveRow(int key)
{
    // With the ring hidden, Up and Down fall through to ApplyFocusKey.
    if ((key != Zest::KeyUp && key != Zest::KeyDown) || !keyFocus.Shown()) return false;
    const int cell = keyFocus.CurrentId();
    // When the ring is on defaults or close, MoveRow returns false.
    if (cell < 0 || cell >= CellCount) return false;
    const int step = key == Zest::KeyDown ? RaceKeys::PlacesPerAction : -RaceKeys::PlacesPerAction;
    // Adding CellCount keeps the left operand non-negative, because C++ % keeps a negative sign.
    // For example, Up from cell 1 gives (1 − 2 + CellCount) % CellCount = CellCount − 1, the
    // second place of the last row.
    keyFocus.Select((cell + step + CellCount) % CellCount);
    MarkDirty();
    return true;
}

void KeysScreen::GotFocus()
{
    Widget::GotFocus();
    keyFocus.Hide();
    MarkDirty();
}

void KeysScreen::Press(int id)
{
    if (id == DefaultsId) RestoreDefaults();
    else if (id == CloseId) Close();
    else if (id >= 0 && id < CellCount) Listen(id);
}

void KeysScreen::Listen(int cell)
{
    // Cells are not buttons, so their click sound is played here.
    PlayEffect(context.Framework(), SoundClick);
    listening = cell;
    // A new listen clears the earlier swap highlight and any refusal colour.
    swapped = NoCell;
    refused = false;
    keyFocus.Select(cell);
    // The message names the key the cell has now, which Escape keeps.
    message = "Press a key for " + CellName(cell) + " (Escape keeps " +
              KeyOrNone(context.Keys().Key(ActionOf(cell), PlaceOf(cell))) + ")";
    MarkDirty();
}

void KeysScreen::StopListening()
{
    if (listening == NoCell) return;
    listening = NoCell;
    refused = false;
    message.clear();
    MarkDirty();
}

void KeysScreen::Take(int key)
{
    // Escape is never bound; it only cancels listening.
    if (key == Zest::KeyEscape) {
        StopListening();
        return;
    }
    if (!RaceKeys::Bindable(key)) {
        refused = true;
        const std::string name = RaceKeys::KeyName(key);
        // rfind with position 0 tests for a prefix. Names starting with "Key " count as unnamed
        // and are shown as "That key".
        const bool named = name.rfind("Key ", 0) != 0;
        message = (named ? name : std::string("That key")) + " cannot be used: press another (Escape keeps it)";
        MarkDirty();
        // `listening` is left as it was, so the next key tries again on the same cell.
        return;
    }
    Bind(listening, key);
}

// Names the cell that held the key before, which now has this cell's old key.
void KeysScreen::Bind(int cell, int key)
{
    RaceKeys& keys = context.Keys();
    const RaceAction action = ActionOf(cell);
    const int place = PlaceOf(cell);
    const int old = keys.Key(action, place);
    int holder = NoCell;
    // The search runs before keys.Bind changes the table, so holder is the other cell that had
    // `key` before. If several cells had it, the last one is taken.
    for (int other = 0; other < CellCount; ++other)
        if (other != cell && keys.Key(ActionOf(other), PlaceOf(other)) == key) holder = other;
    listening = NoCell;
    refused = false;
    swapped = holder;
    if (!keys.Bind(action, place, key)) {
        message = CellName(cell) + " keeps " + KeyOrNone(old);
    } else {
        // The keys are saved only when Bind accepted the key.
        context.SaveKeys();
        message = CellName(cell) + ": " + RaceKeys::KeyName(key);
        if (holder != NoCell) message += ", swapped: " + CellName(holder) + " now has " + KeyOrNone(old);
    }
    MarkDirty();
}

void KeysScreen::RestoreDefaults()
{
    // Clicking the button plays its sound and flips its state, as a pointer click would.
    defaultsButton.Click();
    listening = swapped = NoCell;
    refused = false;
    context.Keys().RestoreDefaults();
    context.SaveKeys();
    message = "The default keys are back";
    MarkDirty();
}

// Leaving waits, silent, while another change of screen fades.
void KeysScreen::Close()
{
    if (context.ScreenChanging()) return;
    // The click sound plays even when Leads refuses the close.
    closeButton.Click();
    StopListening();
    // If Leads refuses the close, the page stays up with listening already stopped.
    if (!context.Leads(Screen::Keys, ScreenEvent::Close)) return;
    // Hover is cleared and the button reloaded, so it shows its plain picture when the page comes
    // back.
    closeButton.hover = false;
    closeButton.Reload();
    context.Raise(Screen::Keys, ScreenEvent::Close, this);
}

// --- Drawing ---------------------------------------------------------------------------------------

void KeysScreen::Draw(Zest::Graphics* g)
{
    // Back to front: background, panel, rows, message, buttons, and the ring over everything.
    if (background) g->DrawImage(background.get(), 0, 0);
    DrawPanel(*g);
    for (int action = 0; action < RaceActionCount; ++action) DrawRow(*g, action);
    DrawMessage(*g);
    defaultsButton.Draw(*g);
    closeButton.Draw(*g);
    keyFocus.Draw(*g);
}

void KeysScreen::DrawPanel(Zest::Graphics& g) const
{
    g.SetColor(PanelRim);
    g.FillRect(Panel);
    g.SetColor(PanelFill);
    // The fill is inset by RimPixels on each side, leaving a 3-pixel rim: 514 by 430 at (143,
    // 153).
    g.FillRect(Panel.x + RimPixels, Panel.y + RimPixels, Panel.width - 2 * RimPixels, Panel.height - 2 * RimPixels);
    Zest::ImageFont* font = context.Font(GameFont::Large);
    // Without the large font the panel is drawn with no title.
    if (!font) return;
    g.SetFont(font);
    const std::string title = "Race keys";
    DrawShadowed(g, title, CentredText(Panel.x + Panel.width / 2, g.StringWidth(title)), TitleBaseY,
                 Zest::Color(255, 255, 255));
}

void KeysScreen::DrawRow(Zest::Graphics& g, int action) const
{
    for (int place = 0; place < RaceKeys::PlacesPerAction; ++place)
        DrawCell(g, action * RaceKeys::PlacesPerAction + place);
    Zest::ImageFont* font = context.Font(GameFont::Small);
    if (!font) return;
    g.SetFont(font);
    const Zest::Rect cell = CellBounds(action * RaceKeys::PlacesPerAction);
    // The name's baseline is centred on the row's first cell: y + (24 + ascent) / 2 − 1.
    DrawShadowed(g, std::string(RaceKeys::ActionName(static_cast<RaceAction>(action))), NameX,
                 cell.y + (cell.height + font->GetAscent()) / 2 - 1, Zest::Color(255, 255, 255));
}

void KeysScreen::DrawCell(Zest::Graphics& g, int cell) const
{
    const Zest::Rect bounds = CellBounds(cell);
    const bool waiting = cell == listening;
    // The listening colour takes precedence over the swap colour.
    g.SetColor(waiting ? ListeningFill : cell == swapped ? SwappedFill : CellFill);
    g.FillRect(bounds);
    Zest::ImageFont* font = context.Font(GameFont::Small);
    if (!font) return;
    g.SetFont(font);
    const std::string text =
        waiting ? std::string("Press a key...") : RaceKeys::KeyName(context.Keys().Key(ActionOf(cell), PlaceOf(cell)));
    const int left = CentredText(bounds.x + bounds.width / 2, g.StringWidth(text));
    const int base = bounds.y + (bounds.height + font->GetAscent()) / 2 - 1;
    if (waiting) {
        // The waiting cell's text is dark and unshadowed on the yellow fill.
        g.SetColor(Zest::Color(38, 22, 63));
        g.DrawString(text, left, base);
    } else {
        DrawShadowed(g, text, left, base, Zest::Color(255, 255, 255));
    }
}

void KeysScreen::DrawMessage(Zest::Graphics& g) const
{
    Zest::ImageFont* font = context.Font(GameFont::Smallest);
    // An empty message draws nothing.
    if (!font || message.empty()) return;
    g.SetFont(font);
    DrawShadowed(g, message, CentredText(Panel.x + Panel.width / 2, g.StringWidth(message)), MessageBaseY,
                 refused ? RefusedText : Zest::Color(255, 255, 255));
}

}  // namespace Vantro
