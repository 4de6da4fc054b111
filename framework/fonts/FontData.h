#pragma once

#include "framework/fonts/DataElement.h"
#include "framework/fonts/FontLayer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zest {

class ListDataElement;
class MemoryImage;

// Nesting depth and element count of a descriptor value.
struct ValueSize {
    int depth = 0;
    std::size_t count = 1;
};

// Loads a picture for a layer; returns none when it cannot. The caller owns the result.
using FontImageLoader = std::function<std::unique_ptr<MemoryImage>(const std::string& path)>;
// Shows a descriptor error to the user (the application's pop-up).
using FontErrorReporter = std::function<void(const std::string& message)>;

// The parsed contents of one font descriptor file, shared by every ImageFont made from it
// (through std::shared_ptr, which is its reference count). Owns its layers and its images.
class FontData {
public:
    // A descriptor may create at most this many layers (each holds every character's data).
    static constexpr std::size_t kMaxLayers = 256;

    FontData(FontImageLoader loader, FontErrorReporter reporter);
    ~FontData();
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;

    // Reads the descriptor file. On the first failing statement the error is reported once and
    // false returned; the data then stays not loaded.
    bool Load(const std::string& path);
    // The same from text already in memory; path names it and anchors relative image files.
    bool LoadFromText(std::string_view text, const std::string& path);
    // The single-layer form: a layer named "Main" holding `image` (taken over; may be null)
    // exists before the descriptor at path is read, and the descriptor describes it (image
    // map, widths, metrics). Pictures named by the descriptor still come through the loader.
    bool LoadSingleLayer(std::unique_ptr<MemoryImage> image, const std::string& path);
    // The layer the single-layer form makes.
    static constexpr const char* kSingleLayerName = "Main";

    bool IsLoaded() const { return loaded_; }
    int DefaultPointSize() const { return defaultPointSize_; }
    unsigned char MapChar(unsigned char c) const { return charMap_[c]; }
    const std::vector<std::unique_ptr<FontLayer>>& Layers() const { return layers_; }
    // The define's value written back as descriptor text, or "" when there is none.
    std::string GetDefine(std::string_view name) const;
    // The full text of the last error report, or "".
    const std::string& LastError() const { return lastError_; }
    // Images loaded so far, one per distinct path.
    std::size_t ImageCount() const { return imageCache_.size(); }

private:
    using Params = std::vector<std::unique_ptr<DataElement>>;
    using Command = bool (FontData::*)(Params&);
    struct CommandEntry {
        const char* name;
        int paramCount;  // including the command itself
        Command run;
    };
    static const CommandEntry kCommands[];

    bool ProcessStatement(const std::string& statement, int line);
    bool RunCommand(ListDataElement& statement);
    bool Fail(const std::string& message);
    void Report(const std::string& message);

    std::unique_ptr<DataElement> Dereference(const DataElement& element, bool keepUnknownName, int depth,
                                             std::size_t& budget);
    bool DereferenceParams(Params& params, std::size_t firstResolved);

    FontLayer* GetLayer(const DataElement& element);
    bool GetInt(const DataElement& element, int& out);
    bool GetIntList(const DataElement& element, std::vector<int>& out, std::size_t requiredSize = 0);
    bool GetStringList(const DataElement& element, std::vector<std::string>& out);
    bool GetName(const DataElement& element, std::string& out);
    // Entries that are not `length` characters long come out as "" and set invalidEntry.
    bool GetCharEntries(const DataElement& element, std::size_t length, std::vector<std::string>& out,
                        bool& invalidEntry);
    bool GetColor(const DataElement& element, Color& out);
    bool GetRectList(const DataElement& element, std::size_t fields, std::vector<std::vector<int>>& out);
    bool CheckSameSize(std::size_t a, std::size_t b);
    bool SetLayerInt(Params& params, int FontLayer::*field);

    bool CmdDefine(Params& params);
    bool CmdCreateHorzSpanRectList(Params& params);
    bool CmdSetDefaultPointSize(Params& params);
    bool CmdSetCharMap(Params& params);
    bool CmdCreateLayer(Params& params);
    bool CmdCreateLayerFrom(Params& params);
    bool CmdLayerRequireTags(Params& params);
    bool CmdLayerExcludeTags(Params& params);
    bool CmdLayerPointRange(Params& params);
    bool CmdLayerSetPointSize(Params& params);
    bool CmdLayerSetImage(Params& params);
    bool CmdLayerSetDrawMode(Params& params);
    bool CmdLayerSetColorMult(Params& params);
    bool CmdLayerSetColorAdd(Params& params);
    bool CmdLayerSetAscent(Params& params);
    bool CmdLayerSetAscentPadding(Params& params);
    bool CmdLayerSetLineSpacingOffset(Params& params);
    bool CmdLayerSetOffset(Params& params);
    bool CmdLayerSetCharWidths(Params& params);
    bool CmdLayerSetSpacing(Params& params);
    bool CmdLayerSetImageMap(Params& params);
    bool CmdLayerSetCharOffsets(Params& params);
    bool CmdLayerSetKerningPairs(Params& params);
    bool CmdLayerSetBaseOrder(Params& params);
    bool CmdLayerSetCharOrders(Params& params);

    bool AddLayer(const std::string& name, std::unique_ptr<FontLayer> layer);
    bool StoreDefine(const std::string& name, std::unique_ptr<DataElement> value);
    MemoryImage* LoadLayerImage(const std::string& file);

    FontImageLoader loader_;
    FontErrorReporter reporter_;
    bool loaded_ = false;
    int defaultPointSize_ = 0;
    std::array<unsigned char, 256> charMap_{};
    std::map<std::string, std::unique_ptr<MemoryImage>> imageCache_;
    std::vector<std::unique_ptr<FontLayer>> layers_;
    std::map<std::string, FontLayer*> layerIndex_;  // upper-case name -> layer
    std::string path_;
    std::string errorHeader_;
    std::string context_;  // "Line n:\r\n\r\n" + the statement being processed, or ""
    std::map<std::string, std::unique_ptr<DataElement>> defines_;  // upper-case name -> value
    std::size_t defineElements_ = 0;                                // held by all defines
    std::string lastError_;
};

}  // namespace Zest
