// The editing engine of EditWidget: keys, characters, the clipboard, undo and the limits.
#include "framework/widgets/EditWidget.h"

#include "framework/graphics/Font.h"
#include "framework/platform/Clipboard.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

namespace Zest {

namespace {

// Control characters that arrive for Ctrl+letter (letter - 64).
constexpr unsigned char kCtrlC = 3;
constexpr unsigned char kCtrlV = 22;
constexpr unsigned char kCtrlX = 24;
constexpr unsigned char kCtrlZ = 26;
constexpr unsigned char kDelete = 127;

// Printable code-page characters: ASCII 32-126 and the upper half (accented letters and such).
bool IsPrintable(unsigned char character)
{
    return character >= ' ' && character != kDelete;
}

bool IsLetterKey(int key)
{
    return key >= KeyA && key < KeyA + 26;
}

bool IsEditingKey(int key)
{
    switch (key) {
    case KeyLeft:
    case KeyRight:
    case KeyBack:
    case KeyDelete:
    case KeyHome:
    case KeyEnd:
    case KeyReturn:
        return true;
    default:
        return false;
    }
}

}  // namespace

void EditWidget::KeyDown(int key)
{
    if (!IsLetterKey(key) && (!listener || listener->AllowKey(id, key)))
        ProcessKey(key, 0);
    Widget::KeyDown(key);
}

void EditWidget::KeyChar(unsigned char character)
{
    ProcessKey(0, character);
}

int EditWidget::SelectionStart() const
{
    return std::min(cursorPos, hilitePos);
}

int EditWidget::SelectionEnd() const
{
    return std::max(cursorPos, hilitePos);
}

void EditWidget::DeleteSelection()
{
    const int start = std::clamp(SelectionStart(), 0, static_cast<int>(text.size()));
    const int end = std::clamp(SelectionEnd(), start, static_cast<int>(text.size()));
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    cursorPos = start;
    hilitePos = -1;
}

// A password field copies its mask characters, never the text.
void EditWidget::Copy()
{
    const std::string shown = GetDisplayString();
    const int start = std::clamp(SelectionStart(), 0, static_cast<int>(shown.size()));
    const int end = std::clamp(SelectionEnd(), start, static_cast<int>(shown.size()));
    SetClipboardText(shown.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

// The clipboard's first line, less what the font cannot draw or the listener refuses.
bool EditWidget::Paste()
{
    Font* f = EnsureFont();
    const std::string clip = widgetManager ? widgetManager->ReadClipboard() : GetClipboardText();
    std::string accepted;
    for (const char c : clip.substr(0, clip.find_first_of("\r\n"))) {
        const auto character = static_cast<unsigned char>(c);
        if (f->CharWidth(c) > 0 && (!listener || listener->AllowChar(id, character)))
            accepted.push_back(c);
    }
    if (HasSelection())
        DeleteSelection();
    cursorPos = std::clamp(cursorPos, 0, static_cast<int>(text.size()));
    text.insert(static_cast<std::size_t>(cursorPos), accepted);
    cursorPos += static_cast<int>(accepted.size());
    return true;
}

// Returns whether this starts a new undo step: a character typed right after the previous one
// continues the step.
bool EditWidget::TypeCharacter(unsigned char character)
{
    Font* f = EnsureFont();
    const char c = static_cast<char>(character);
    if (f->CharWidth(c) <= 0 || (listener && !listener->AllowChar(id, character)))
        return false;
    bool changed = true;
    if (HasSelection()) {
        DeleteSelection();
        text.insert(static_cast<std::size_t>(cursorPos), 1, c);
    } else {
        cursorPos = std::clamp(cursorPos, 0, static_cast<int>(text.size()));
        text.insert(static_cast<std::size_t>(cursorPos), 1, c);
        changed = cursorPos != lastModifyIdx + 1;
        lastModifyIdx = cursorPos;
    }
    ++cursorPos;
    FocusCursor(false);
    return changed;
}

bool EditWidget::Backspace()
{
    if (HasSelection()) {
        DeleteSelection();
        return true;
    }
    const int oldCursor = cursorPos;
    if (cursorPos <= 0 || cursorPos > static_cast<int>(text.size()))
        return false;
    text.erase(static_cast<std::size_t>(cursorPos - 1), 1);
    --cursorPos;
    const bool changed = cursorPos != lastModifyIdx;
    lastModifyIdx = oldCursor - 2;
    return changed;
}

bool EditWidget::DeleteForward()
{
    if (HasSelection()) {
        DeleteSelection();
        return true;
    }
    if (cursorPos < 0 || cursorPos >= static_cast<int>(text.size()))
        return false;
    text.erase(static_cast<std::size_t>(cursorPos), 1);
    const bool changed = cursorPos != lastModifyIdx;
    lastModifyIdx = cursorPos;
    return changed;
}

void EditWidget::MoveLeft(bool shift, bool ctrl)
{
    const auto wordBefore = [&] { return IsPartOfWord(static_cast<unsigned char>(text[cursorPos - 1])); };
    if (ctrl) {
        cursorPos = std::min(cursorPos, static_cast<int>(text.size()));
        while (cursorPos > 0 && !wordBefore())
            --cursorPos;
        while (cursorPos > 0 && wordBefore())
            --cursorPos;
    } else if (!shift && HasSelection()) {
        cursorPos = SelectionStart();
    } else {
        --cursorPos;
    }
}

void EditWidget::MoveRight(bool shift, bool ctrl)
{
    const int length = static_cast<int>(text.size());
    const auto wordAt = [&] { return IsPartOfWord(static_cast<unsigned char>(text[cursorPos])); };
    if (ctrl) {
        cursorPos = std::max(cursorPos, 0);
        while (cursorPos < length && wordAt())
            ++cursorPos;
        while (cursorPos < length - 1 && !wordAt())
            ++cursorPos;
    } else if (!shift && HasSelection()) {
        cursorPos = SelectionEnd();
    } else {
        ++cursorPos;
    }
}

bool EditWidget::Fits(Font* f, int limit) const
{
    return f->StringWidth(text) <= limit;
}

// The character limit, then every pixel limit: characters are dropped from the end until the
// text fits.
void EditWidget::ApplyLimits()
{
    if (maxChars != -1 && static_cast<int>(text.size()) > maxChars)
        text.resize(static_cast<std::size_t>(std::max(0, maxChars)));
    if (widthCheckFonts.empty()) {
        if (maxPixels > 0 && font) {
            while (!text.empty() && !Fits(font.get(), maxPixels))
                text.pop_back();
        }
        return;
    }
    for (const WidthCheck& check : widthCheckFonts) {
        const int limit = check.maxPixels > 0 ? check.maxPixels : maxPixels;
        if (limit <= 0)
            continue;
        while (!text.empty() && !Fits(check.font.get(), limit))
            text.pop_back();
    }
}

//   1. Shift or Ctrl alone, or any key that edits nothing (the key of a digit or a blank, whose
//      character follows): nothing, so the character still replaces the selection.
//   2. Shift starts a selection at the cursor; the state before the key is kept for undo and for
//      a listener that refuses the result.
//   3. The key or character acts.
//   4-6. Limits, then the cursor is kept in the text (and shown at once when it moved).
//   7. Scroll to the cursor; without Shift the selection ends (copy and undo keep it); typing or
//      pasting ends it even with Shift held, or a capital would select itself and the next
//      character would replace it.
//   8. The listener may refuse the new text; otherwise an edit becomes the undo step.
void EditWidget::ProcessKey(int keyCode, unsigned char character)
{
    if (keyCode != 0 && !IsEditingKey(keyCode))
        return;
    const bool shift = widgetManager && widgetManager->IsShiftDown();
    const bool ctrl = widgetManager && widgetManager->IsCtrlDown();
    bool clearSelection = !shift;
    bool changed = false;
    if (shift && hilitePos == -1)
        hilitePos = cursorPos;
    const Snapshot before{text, cursorPos, hilitePos};

    if (keyCode == 0) {
        if (character == kCtrlC || character == kCtrlX) {
            if (HasSelection()) {
                Copy();
                if (character == kCtrlC) {
                    clearSelection = false;
                } else {
                    DeleteSelection();
                    changed = true;
                }
            }
        } else if (character == kCtrlV) {
            changed = Paste();
            clearSelection = true;
        } else if (character == kCtrlZ) {
            lastModifyIdx = -1;
            std::swap(text, undoText);
            std::swap(cursorPos, undoCursor);
            std::swap(hilitePos, undoHilite);
            clearSelection = false;
        } else if (IsPrintable(character)) {
            changed = TypeCharacter(character);
            clearSelection = true;
        }
    } else if (keyCode == KeyLeft) {
        MoveLeft(shift, ctrl);
    } else if (keyCode == KeyRight) {
        MoveRight(shift, ctrl);
    } else if (keyCode == KeyBack) {
        if (!text.empty())
            changed = Backspace();
    } else if (keyCode == KeyDelete) {
        if (!text.empty())
            changed = DeleteForward();
    } else if (keyCode == KeyHome) {
        cursorPos = 0;
    } else if (keyCode == KeyEnd) {
        cursorPos = static_cast<int>(text.size());
    } else if (keyCode == KeyReturn) {
        if (listener)
            listener->EditWidgetText(id, text);
    }

    ApplyLimits();
    cursorPos = std::clamp(cursorPos, 0, static_cast<int>(text.size()));
    if (hilitePos > static_cast<int>(text.size()))
        hilitePos = static_cast<int>(text.size());
    if (cursorPos != before.cursorPos) {
        blinkAcc = 0;
        showingCursor = true;
    }
    FocusCursor(true);
    if (clearSelection)
        hilitePos = -1;
    if (listener && !listener->AllowText(id, text)) {
        text = before.text;
        cursorPos = before.cursorPos;
        hilitePos = before.hilitePos;
    } else if (changed) {
        undoText = before.text;
        undoCursor = before.cursorPos;
        undoHilite = before.hilitePos;
    }
    MarkDirty();
}

}  // namespace Zest
