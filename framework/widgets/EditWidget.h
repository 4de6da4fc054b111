#pragma once

#include "framework/widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace Zest {

class EditListener;
class Font;

// A single-line text field: a cursor and an optional selection, horizontal scrolling that keeps
// the cursor in view, a blinking cursor while focused, word-wise movement (Ctrl+Left/Right),
// double-click word selection, mouse-drag and Shift selection, cut, copy and paste through the
// desktop clipboard (Ctrl+X/C/V), one level of undo (Ctrl+Z; again redoes), a password mask,
// and limits in characters and in pixels. Text is 8-bit, in the platform's code page.
//
// Indexes are between characters: 0 before the first, text length after the last. The selection
// is the characters between `cursorPos` and `hilitePos` (-1: none).
//
//   key or character      what happens
//   letters A-Z (keys)    nothing: they arrive as characters
//   32-126, 128-255       inserted (or replace the selection) when the font draws them and the
//                         listener allows them; runs of typing are one undo step
//   Back, Delete          delete the selection, else one character; runs are one undo step
//   Left, Right, Home, End move; with Shift they extend the selection
//   Return                the listener's EditWidgetText
class EditWidget : public Widget {
public:
    // `editListener` is not owned and may be none (then everything is allowed).
    EditWidget(int editId, EditListener* editListener);
    ~EditWidget() override;

    using Widget::Resize;
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    bool WantsFocus() const override;
    void Draw(Graphics* g) override;
    void Update() override;
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(unsigned char character) override;
    void KeyDown(int key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    using Widget::MouseDown;
    void MouseDown(int mx, int my, int clickCount) override;
    using Widget::MouseUp;
    void MouseUp(int mx, int my, int clickCount) override;
    void MouseDrag(int mx, int my) override;
    // A background that is not opaque also redraws what lies below.
    void MarkDirty() override;

    // The editing engine: a key code (character 0) or a character (key code 0).
    virtual void ProcessKey(int keyCode, unsigned char character);
    // Keeps its own copies of `newFont` and, when given, of `widthCheckFont` as the only width
    // check (limit `maxPixels`). Neither is owned by the field; `newFont` may be none.
    virtual void SetFont(Font* newFont, Font* widthCheckFont = nullptr);
    // Replaces the text and selects all of it, the cursor at the end.
    virtual void SetText(const std::string& newText, bool leftPosToZero = true);
    // Letters, digits and "_".
    virtual bool IsPartOfWord(unsigned char character) const;
    // The cursor index for a point relative to the widget.
    virtual int GetCharAt(int mx, int my);
    // Scrolls until the cursor is in view, by 10 characters at a time when `bigJump`, else 1.
    virtual void FocusCursor(bool bigJump);

    // Adds a font the text must also fit in: at most `limit` pixels wide, or `maxPixels` when the
    // limit is 0 or less. Keeps its own copy of `checkFont` (not owned).
    void AddWidthCheckFont(Font* checkFont, int limit);
    // The text as shown: the text itself, or as many password characters.
    std::string GetDisplayString() const;
    bool HasSelection() const { return hilitePos != -1 && hilitePos != cursorPos; }

    // Colour table entries.
    static constexpr int kBackgroundColor = 0;
    static constexpr int kOutlineColor = 1;
    static constexpr int kTextColor = 2;
    static constexpr int kCursorColor = 3;  // also the selection
    static constexpr int kSelectedTextColor = 4;
    static constexpr int kMargin = 4;  // pixels between the edge and the text
    static constexpr int kCursorWidth = 2;

    struct WidthCheck {
        std::unique_ptr<Font> font;  // owned copy
        int maxPixels;
    };

    int id;
    std::string text;
    std::unique_ptr<Font> font;  // owned; a 10-point "SansSerif" system font is made when needed
    std::vector<WidthCheck> widthCheckFonts;
    EditListener* listener;  // not owned; may be none
    bool showingCursor = false;
    int blinkAcc = 0;
    int blinkDelay = 40;  // the cursor toggles on the update after this many (updates)
    int cursorPos = 0;
    int hilitePos = -1;
    int leftPos = 0;  // first visible character
    int maxChars = -1;  // -1: unlimited
    int maxPixels = -1;  // 0 or less: unlimited
    unsigned char passwordChar = 0;  // 0 shows the text itself
    std::string undoText;
    int undoCursor = 0;
    int undoHilite = 0;
    int lastModifyIdx = 0;  // where the last single-character edit was, to merge runs into one undo

private:
    // Where the pointer was at the last press or drag (relative to the widget).
    int dragX = 0;
    int dragY = 0;

    struct Snapshot {
        std::string text;
        int cursorPos;
        int hilitePos;
    };

    Font* EnsureFont();
    int DisplayWidth(int from, int to);
    int BaselineY(Font* f) const;
    void DrawSelection(Graphics* g, Font* f, int baseline);
    void SelectWordAtCursor();
    int SelectionStart() const;
    int SelectionEnd() const;
    void DeleteSelection();
    void Copy();
    bool Paste();
    bool TypeCharacter(unsigned char character);
    bool Backspace();
    bool DeleteForward();
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    bool Fits(Font* f, int limit) const;
    void ApplyLimits();
};

}  // namespace Zest
