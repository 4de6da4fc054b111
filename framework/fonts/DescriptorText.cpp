/*
 * Turns font descriptor text into statements, and each statement into a tree of tokens and lists.
 * SplitStatements walks the raw text once, dropping comments and carriage returns and counting
 * lines, and passes each statement to a handler. LexStatement then splits one statement at blanks,
 * commas and parentheses into SingleDataElement tokens, nested under ListDataElement lists through
 * ListBuilder. Both functions track quotes with the same QuoteState, so separators inside quotes
 * stay part of a token. The splitter keeps backslashes; the lexer drops each one and keeps the
 * character after it.
 */
#include "framework/fonts/DescriptorText.h"

#include "framework/fonts/SingleDataElement.h"

#include <vector>

namespace Zest {

namespace {

bool IsBlank(char c)
{
    // '\r' is not listed here because SplitStatements removes it before any statement reaches the
    // lexer.
    return c == ' ' || c == '\t' || c == '\n';
}

bool HasNonBlank(const std::string& text)
{
    for (char c : text)
        if (!IsBlank(c)) return true;
    return false;
}

// Quote state shared by the splitter and the lexer: a quote of the other kind is ordinary.
struct QuoteState {
    bool single = false;
    bool dbl = false;

    bool Inside() const { return single || dbl; }

    // True when c toggled a quote.
    bool Toggle(char c)
    {
        // A quote of one kind inside the other kind's quotes is plain text: in "it's" the
        // apostrophe does not open a single quote.
        if (c == '\'' && !dbl) single = !single;
        else if (c == '"' && !single) dbl = !dbl;
        else return false;
        return true;
    }
};

}  // namespace

bool SplitStatements(std::string_view text, const StatementHandler& handler)
{
    std::string statement;
    QuoteState quotes;
    int newlines = 0;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') continue;
        // Leading blanks of each line are skipped, but the newlines among them are still counted
        // so the reported line stays right.
        if (lineStart) {
            if (IsBlank(c)) {
                newlines += c == '\n';
                continue;
            }
            lineStart = false;
            // A '#' as the first non-blank of a line starts a comment. Everything up to the
            // newline is skipped, and the blank branch above then counts that newline.
            if (c == '#') {
                while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
                lineStart = true;
                continue;
            }
        }
        if (c == '\n') {
            ++newlines;
            lineStart = true;
            // A newline before any statement text is dropped, so a statement never starts with
            // one. Inside a statement it is kept, and the lexer treats it as a blank.
            if (statement.empty()) continue;
        }
        // Inside quotes, an escaped character (even ';' or a quote) is copied with its backslash.
        // It can neither end the statement nor close the quote.
        if (quotes.Inside() && c == '\\' && i + 1 < text.size()) {
            statement += c;
            statement += text[++i];
            newlines += text[i] == '\n';
            continue;
        }
        quotes.Toggle(c);
        if (c == ';' && !quotes.Inside()) {
            if (HasNonBlank(statement) && !handler(statement, newlines + 1)) return false;
            statement.clear();
            continue;
        }
        statement += c;
    }
    if (HasNonBlank(statement)) return handler(statement, newlines + 1);
    return true;
}

namespace {

// Builds the nested lists while the lexer walks a statement.
class ListBuilder {
public:
    // open_ is a stack of the lists being filled. The root stays at the bottom, so Depth() is 0
    // outside any parentheses.
    explicit ListBuilder(ListDataElement& root) { open_.push_back(&root); }

    bool HasToken() const { return inToken_; }
    int Depth() const { return static_cast<int>(open_.size()) - 1; }

    void Append(char c)
    {
        token_ += c;
        inToken_ = true;
    }

    void EndToken()
    {
        if (!inToken_) return;
        // token_ is cleared after the move because a moved-from string has no guaranteed contents.
        open_.back()->elements.push_back(std::make_unique<SingleDataElement>(std::move(token_)));
        token_.clear();
        inToken_ = false;
    }

    void OpenList()
    {
        auto list = std::make_unique<ListDataElement>();
        // The raw pointer stays valid after the unique_ptr moves into the parent, because the list
        // object itself does not move.
        ListDataElement* raw = list.get();
        open_.back()->elements.push_back(std::move(list));
        open_.push_back(raw);
    }

    void CloseList() { open_.pop_back(); }

private:
    std::vector<ListDataElement*> open_;
    std::string token_;
    bool inToken_ = false;
};

}  // namespace

std::string LexStatement(std::string_view statement, ListDataElement& out)
{
    ListBuilder builder(out);
    QuoteState quotes;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        // A backslash, inside or outside quotes, is dropped and the next character is taken
        // literally. A trailing backslash is simply dropped.
        if (c == '\\') {
            if (i + 1 < statement.size()) builder.Append(statement[++i]);
            continue;
        }
        // Quote characters stay in the token, so a quoted "a b" becomes one token that still
        // carries its quotes. An empty pair of quotes still makes a token.
        if (quotes.Toggle(c)) {
            builder.Append(c);
            continue;
        }
        if (quotes.Inside()) {
            builder.Append(c);
        } else if (IsBlank(c) || c == ',') {
            builder.EndToken();
        } else if (c == '(') {
            // A '(' directly after token characters, as in abc(1), is refused rather than
            // splitting the token.
            if (builder.HasToken()) return "Unexpected List Start";
            // The depth is checked before opening, so no list ever sits deeper than
            // kMaxDescriptorListDepth.
            if (builder.Depth() >= kMaxDescriptorListDepth) return "List Nested Too Deeply";
            builder.OpenList();
        } else if (c == ')') {
            builder.EndToken();
            // Depth 0 means only the root is open, so the root is never popped.
            if (builder.Depth() == 0) return "Unexpected List End";
            builder.CloseList();
        } else {
            builder.Append(c);
        }
    }
    if (quotes.single) return "Unterminated Single Quotes";
    if (quotes.dbl) return "Unterminated Double Quotes";
    if (builder.Depth() > 0) return "Unterminated List";
    // The last token is added only after every unterminated-input check has passed.
    builder.EndToken();
    return "";
}

}  // namespace Zest
