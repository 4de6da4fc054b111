/*
 * Reads a font descriptor into FontData. The text is split into statements, and each statement is
 * lexed; then its command is looked up in kCommands, its parameters are resolved against the
 * defines, and the matching Cmd method runs. Errors go through Fail and Report, which build one
 * message from errorHeader_, the message and context_ (the current line and statement) and pass it
 * to the reporter. Define values are copied on each use, and element budgets limit how large
 * copied values and the whole define set may grow. Layer images load through the loader relative
 * to the descriptor's directory and are cached per path, so layers naming one file share one
 * image.
 */
#include "framework/fonts/FontData.h"

#include "framework/fonts/DescriptorText.h"
#include "framework/fonts/DescriptorValues.h"
#include "framework/fonts/ListDataElement.h"
#include "framework/fonts/SingleDataElement.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace Zest {

namespace {

constexpr const char* kBadCount = "Invalid Number of Parameters";
constexpr const char* kBadType = "Invalid Paramater Type";

// The most elements one parameter may hold once its defines are copied in.
constexpr std::size_t kMaxValueElements = 1u << 16;

// All defines together may hold this many elements: copies of large defines add up.
constexpr std::size_t kMaxDefineElements = 1u << 20;

// Longest statement text quoted in full by an error report.
constexpr std::size_t kMaxQuotedStatement = 4096;

// Descriptor files are small; anything larger is not one.
constexpr std::uintmax_t kMaxDescriptorBytes = 4u << 20;

const SingleDataElement* AsSingle(const DataElement& element)
{
    // The static casts rely on IsList to tell the two element kinds apart.
    return element.IsList() ? nullptr : static_cast<const SingleDataElement*>(&element);
}

const ListDataElement* AsList(const DataElement& element)
{
    return element.IsList() ? static_cast<const ListDataElement*>(&element) : nullptr;
}

// Nesting depth (a token is 0) and element count of a value.
ValueSize Measure(const DataElement& element)
{
    // A token measures depth 0, count 1. A list counts itself plus all its elements and has depth
    // at least 1. For (a (b c)), the inner list is depth 1, count 3, and the whole is depth 2,
    // count 5.
    ValueSize size;
    if (const auto* list = AsList(element)) {
        for (const auto& child : list->elements) {
            const ValueSize inner = Measure(*child);
            size.depth = std::max(size.depth, inner.depth + 1);
            size.count += inner.count;
        }
        size.depth = std::max(size.depth, 1);
    }
    return size;
}

std::string ToText(const DataElement& element)
{
    if (const auto* single = AsSingle(element)) return single->value;
    std::string text = "(";
    const auto& elements = AsList(element)->elements;
    // Elements are joined by single blanks, so a value lexed from (a,b) comes back as "(a b)".
    for (std::size_t i = 0; i < elements.size(); ++i) text += (i ? " " : "") + ToText(*elements[i]);
    return text + ")";
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    // The separator is kept so a file name can be appended directly: "fonts/big.txt" gives
    // "fonts/". A path without a separator gives "", which leaves image names as written.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

FontData::FontData(FontImageLoader loader, FontErrorReporter reporter)
    : loader_(std::move(loader)), reporter_(std::move(reporter))
{
    // The character map starts as identity, so each byte stands for itself unless a statement
    // changes it.
    for (int i = 0; i < 256; ++i) charMap_[i] = static_cast<unsigned char>(i);
}

FontData::~FontData() = default;

bool FontData::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    bool readable = false;
    if (in) {
        in.seekg(0, std::ios::end);
        // The size is read first so that files over kMaxDescriptorBytes are refused before
        // reading. Comparing it with the read length then catches a short read.
        const std::streamoff size = in.tellg();
        in.seekg(0);
        readable = size >= 0 && std::uintmax_t(size) <= kMaxDescriptorBytes;
        if (readable) text.assign(std::istreambuf_iterator<char>(in), {});
        readable = readable && !in.bad() && text.size() == std::size_t(size);
    }
    // path_ and errorHeader_ are set here because LoadFromText, which normally sets them, is not
    // reached. This way the report still names the file.
    if (!readable) {
        path_ = path;
        errorHeader_ = "Font Descriptor Error in " + path + "\r\n";
        Report("Unable to open file");
        return false;
    }
    return LoadFromText(text, path);
}

bool FontData::LoadFromText(std::string_view text, const std::string& path)
{
    path_ = path;
    errorHeader_ = "Font Descriptor Error in " + path + "\r\n";
    // loaded_ becomes false as soon as any statement fails, since the splitter stops at the first
    // handler call that returns false.
    loaded_ = SplitStatements(text, [this](const std::string& statement, int line) {
        return ProcessStatement(statement, line);
    });
    // context_ is cleared so that a later report made outside statement processing does not quote
    // a stale line.
    context_.clear();
    return loaded_;
}

bool FontData::LoadSingleLayer(std::unique_ptr<MemoryImage> image, const std::string& path)
{
    auto layer = std::make_unique<FontLayer>();
    if (image) {
        // The layer keeps only a raw pointer. The image itself lives in imageCache_, which owns
        // every image the font uses.
        image->ConvertToPalette();
        layer->image = image.get();
        // Keyed so that no file path can name it.
        imageCache_["\n" + path] = std::move(image);
    }
    // The layer exists before the descriptor is read, so the descriptor's statements can name
    // "Main".
    AddLayer(kSingleLayerName, std::move(layer));
    return Load(path);
}

std::string FontData::GetDefine(std::string_view name) const
{
    const auto found = defines_.find(UpperCase(name));
    return found == defines_.end() ? std::string() : ToText(*found->second);
}

bool FontData::ProcessStatement(const std::string& statement, int line)
{
    // The report quotes the statement; a runaway one (a lost ";") is cut to fit a message box.
    const bool cut = statement.size() > kMaxQuotedStatement;
    // This is set before lexing so that errors from the lexer, from dereferencing and from the
    // command all quote this statement.
    context_ = "Line " + std::to_string(line) + ":\r\n\r\n" +
               (cut ? statement.substr(0, kMaxQuotedStatement) + "..." : statement);
    ListDataElement list;
    const std::string error = LexStatement(statement, list);
    if (!error.empty()) return Fail(error);
    return RunCommand(list);
}

bool FontData::Fail(const std::string& message)
{
    // Fail always returns false, so callers can write return Fail(...) or chain it after ||.
    Report(message);
    return false;
}

void FontData::Report(const std::string& message)
{
    lastError_ = errorHeader_ + message;
    if (!context_.empty()) lastError_ += " on " + context_;
    if (reporter_) reporter_(lastError_);
}

bool FontData::RunCommand(ListDataElement& statement)
{
    // A statement made only of commas lexes to an empty list and is ignored.
    if (statement.elements.empty()) return true;
    const auto* name = AsSingle(*statement.elements[0]);
    // The first element must be a token; a statement that starts with a list is refused.
    if (!name) return Fail("Missing Command");
    const std::string upper = UpperCase(name->value);
    // kCommands ends with an entry whose name is null. Names are compared upper-cased, so command
    // names are case-insensitive.
    for (const CommandEntry* entry = kCommands; entry->name; ++entry) {
        if (UpperCase(entry->name) != upper) continue;
        // paramCount includes the command name, so a command with two arguments needs exactly
        // three elements.
        if (static_cast<int>(statement.elements.size()) != entry->paramCount) return Fail(kBadCount);
        // Define and CreateHorzSpanRectList name what they define: that name is not looked up.
        const bool defines = entry->run == &FontData::CmdDefine || entry->run == &FontData::CmdCreateHorzSpanRectList;
        if (!DereferenceParams(statement.elements, defines ? 2 : 1)) return false;
        // The parameters are resolved before this call, so each Cmd method sees copies of define
        // values in place of their names.
        return (this->*entry->run)(statement.elements);
    }
    return Fail("Unknown Command");
}

// A name inside a list must be defined; a lone name stays as written when keepUnknownName.
// Values copied from defines count against budget and depth, so that defines built from
// defines cannot grow without bound.
std::unique_ptr<DataElement> FontData::Dereference(const DataElement& element, bool keepUnknownName, int depth,
                                                   std::size_t& budget)
{
    if (const auto* single = AsSingle(element)) {
        // Numbers and quoted strings are copied as they are; they never name a define.
        if (IsImmediateToken(single->value)) return single->Duplicate();
        const auto found = defines_.find(UpperCase(single->value));
        if (found == defines_.end()) {
            // Only a top-level parameter may stay an unknown name, such as a layer name looked up
            // later. Inside a list an unknown name is an error.
            if (keepUnknownName) return single->Duplicate();
            Fail("Unable to Dereference \"" + single->value + "\"");
            return nullptr;
        }
        const ValueSize size = Measure(*found->second);
        // depth is how deep inside the parameter this copy would land. A define of depth 2 found
        // at depth 63 would nest 65 deep, so it is refused.
        if (depth + size.depth > kMaxDescriptorListDepth || size.count > budget) {
            Fail("List Too Large");
            return nullptr;
        }
        // Only define copies spend the budget. For a define X of (1 2 3), count 4, the parameter
        // (X X) spends 8 of kMaxValueElements.
        budget -= size.count;
        return found->second->Duplicate();
    }
    // Lists are rebuilt element by element. Any failing element abandons the whole copy, and its
    // error has already been reported.
    auto copy = std::make_unique<ListDataElement>();
    for (const auto& child : AsList(element)->elements) {
        auto resolved = Dereference(*child, false, depth + 1, budget);
        if (!resolved) return nullptr;
        copy->elements.push_back(std::move(resolved));
    }
    return copy;
}

bool FontData::StoreDefine(const std::string& name, std::unique_ptr<DataElement> value)
{
    auto& slot = defines_[UpperCase(name)];
    // The running total swaps the old value's count for the new one. At 1000 elements, replacing a
    // 10-element define with a 50-element one gives 1040.
    const std::size_t previous = slot ? Measure(*slot).count : 0;
    const std::size_t added = Measure(*value).count;
    if (defineElements_ - previous + added > kMaxDefineElements) return Fail("List Too Large");
    defineElements_ = defineElements_ - previous + added;
    slot = std::move(value);
    return true;
}

bool FontData::DereferenceParams(Params& params, std::size_t firstResolved)
{
    for (std::size_t i = firstResolved; i < params.size(); ++i) {
        // Each parameter gets its own full budget.
        std::size_t budget = kMaxValueElements;
        auto resolved = Dereference(*params[i], true, 0, budget);
        if (!resolved) return false;
        // Parameters are replaced in place, so the command works on the resolved copies.
        params[i] = std::move(resolved);
    }
    return true;
}

FontLayer* FontData::GetLayer(const DataElement& element)
{
    std::string name;
    if (!GetName(element, name)) return nullptr;
    // Layer names are matched upper-cased, like defines.
    const auto found = layerIndex_.find(UpperCase(name));
    if (found == layerIndex_.end()) {
        Fail("Undefined Layer");
        return nullptr;
    }
    return found->second;
}

// A layer name: a bare token or a quoted string.
bool FontData::GetName(const DataElement& element, std::string& out)
{
    const auto* single = AsSingle(element);
    if (!single) return Fail(kBadType);
    const auto unquoted = UnquoteDescriptorString(single->value);
    out = unquoted ? *unquoted : single->value;
    return true;
}

bool FontData::GetInt(const DataElement& element, int& out)
{
    const auto* single = AsSingle(element);
    const auto value = single ? ParseDescriptorInt(single->value) : std::nullopt;
    if (!value) return Fail(kBadType);
    out = *value;
    return true;
}

bool FontData::GetIntList(const DataElement& element, std::vector<int>& out, std::size_t requiredSize)
{
    const auto* list = AsList(element);
    // A requiredSize of 0 accepts a list of any length.
    if (!list || (requiredSize && list->elements.size() != requiredSize)) return Fail(kBadType);
    out.resize(list->elements.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!GetInt(*list->elements[i], out[i])) return false;
    return true;
}

bool FontData::GetStringList(const DataElement& element, std::vector<std::string>& out)
{
    const auto* list = AsList(element);
    if (!list) return Fail(kBadType);
    for (const auto& child : list->elements) {
        const auto* single = AsSingle(*child);
        const auto text = single ? UnquoteDescriptorString(single->value) : std::nullopt;
        if (!text) return Fail(kBadType);
        // Entries are appended, so out keeps whatever the caller put in it before.
        out.push_back(*text);
    }
    return true;
}

bool FontData::GetCharEntries(const DataElement& element, std::size_t length, std::vector<std::string>& out,
                              bool& invalidEntry)
{
    const auto* list = AsList(element);
    if (!list) return Fail(kBadType);
    for (const auto& child : list->elements) {
        const auto* single = AsSingle(*child);
        auto text = single ? UnquoteDescriptorString(single->value) : std::nullopt;
        const bool good = text && text->size() == length;
        // Bad entries do not fail the call. An empty placeholder keeps later entries at their
        // positions, and invalidEntry is only ever set, never cleared here.
        invalidEntry |= !good;
        out.push_back(good ? *text : std::string());
    }
    return true;
}

bool FontData::GetColor(const DataElement& element, Color& out)
{
    const auto* list = AsList(element);
    if (!list || list->elements.size() != 4) return Fail(kBadType);
    int channels[4];
    for (int i = 0; i < 4; ++i) {
        const auto* single = AsSingle(*list->elements[i]);
        const auto number = single ? ParseDescriptorNumber(single->value) : std::nullopt;
        // The ±1e9 bound keeps the cast to int in range. Fractions are cut toward zero, so 0.9
        // gives 0 and -1.5 gives -1.
        if (!number || *number < -1e9 || *number > 1e9) return Fail(kBadType);
        channels[i] = static_cast<int>(*number);
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool FontData::GetRectList(const DataElement& element, std::size_t fields, std::vector<std::vector<int>>& out)
{
    const auto* list = AsList(element);
    if (!list) return Fail(kBadType);
    out.resize(list->elements.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!GetIntList(*list->elements[i], out[i], fields)) return false;
    return true;
}

bool FontData::CheckSameSize(std::size_t a, std::size_t b)
{
    return a == b || Fail("List Size Mismatch");
}

bool FontData::SetLayerInt(Params& params, int FontLayer::*field)
{
    FontLayer* layer = GetLayer(*params[1]);
    int value = 0;
    // The field is written only when both the layer and the value are valid.
    if (!layer || !GetInt(*params[2], value)) return false;
    layer->*field = value;
    return true;
}

// Each path is loaded once; layers naming the same file share the image.
MemoryImage* FontData::LoadLayerImage(const std::string& file)
{
    // Image files are found relative to the descriptor's directory, so "glyphs.png" named in
    // "fonts/a.txt" loads "fonts/glyphs.png".
    const std::string path = DirectoryOf(path_) + file;
    const auto cached = imageCache_.find(path);
    if (cached != imageCache_.end()) return cached->second.get();
    std::unique_ptr<MemoryImage> image = loader_ ? loader_(path) : nullptr;
    // A failed load is not cached, so the next layer naming the file tries again. Reporting the
    // failure is left to the caller.
    if (!image) return nullptr;
    // The image is converted once here, so every layer sharing the cached image gets the palette
    // form.
    image->ConvertToPalette();
    return (imageCache_[path] = std::move(image)).get();
}

}  // namespace Zest
