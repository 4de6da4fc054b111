#pragma once

#include "framework/fonts/FontData.h"
#include "framework/graphics/Image.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zest {

class DDImage;
class DDInterface;
class ImageFont;
class SoundManager;

// Named images, sounds and fonts: records are registered with an id, loaded group by group (one
// record per load-next step) and handed out by id. The manager owns the images and fonts it
// loads; sounds live in the sound manager under the id the manager gives them. Main thread (or
// the loading thread while the main thread does not use it).
//
//   lookup of ...                        gives
//   a loaded resource                    the resource
//   an unloaded on-demand resource       none while deferred loading is allowed, else it is loaded
//                                        now (none when that fails)
//   any other unloaded resource          none
//   an id never registered               ResourceManagerException "<Kind> resource not found: <id>"
//
// Load errors do not throw: they set the error text (with the record's position in its resource
// list, when it has one) and make the load return false.
class ResourceManager {
public:
    // What every record has.
    struct Resource {
        std::string id;
        std::string path;
        std::string group;          // the group whose loading loads it
        bool loadOnDemand = false;  // may be loaded by a lookup
        std::string sourceFile;     // where the record was written, for error texts; may be empty
        int sourceLine = 0;
    };

    struct ImageResource : Resource {
        std::string alphaPath;      // a picture whose lowest byte is the alpha; empty for none
        std::string alphaGridPath;  // one cell's alpha, repeated in every cell; empty for none
        int rows = 1;               // cells down and across the picture
        int columns = 1;
        int loadOptions = 0;        // passed on to the display image as its flags
        std::unique_ptr<AnimInfo> animation;  // copied into the image; may be null
        std::unique_ptr<DDImage> loaded;
    };

    struct SoundResource : Resource {
        double baseVolume = -1.0;  // 0.0-1.0; negative keeps the sound's default
        int basePan = 0;           // -10000 (left) to 10000 (right); 0 keeps the default
        int soundId = -1;          // -1 until loading gives it one
        bool loaded = false;
    };

    struct FontResource : Resource {
        // path: a font descriptor, or "!ref:" followed by another font's id (a duplicate of it).
        std::string imagePath;  // with it, the single-layer form: the glyphs are cut from this picture
        std::string tags;       // names separated by commas, blanks, tabs or line breaks
        std::unique_ptr<ImageFont> loaded;
    };

    // fontImages: the glyph pictures of descriptor fonts; fontErrors: where descriptor errors are
    // shown. Either may be empty.
    ResourceManager(FontImageLoader fontImages, FontErrorReporter fontErrors);
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The display the images are made for, and the sound manager sounds load into (not owned;
    // either may be null: images are then plain display images, sounds fail to load).
    void SetDisplay(DDInterface* newDisplay) { display = newDisplay; }
    void SetSoundManager(SoundManager* sounds) { soundManager = sounds; }

    // Registration. False (nothing changed) when the id is already registered for that kind.
    bool AddImage(ImageResource record);
    bool AddSound(SoundResource record);
    bool AddFont(FontResource record);

    // Loading. StartLoadResources picks the group; each LoadNextResource loads its next record
    // that is not loaded yet and returns false when none is left or that record failed (HadError).
    void StartLoadResources(const std::string& group);
    bool LoadNextResource();
    // The whole group; false at the first failure.
    bool LoadResources(const std::string& group);
    // Records of the group (all kinds).
    int GetNumResources(const std::string& group) const;
    bool HadError() const { return !errorText.empty(); }
    const std::string& GetErrorText() const { return errorText; }
    // While allowed, a lookup never loads (the loading step will); off by default.
    void SetAllowDeferredLoading(bool allow) { allowDeferredLoading = allow; }

    // Lookups (see the table above). The results stay owned by the manager.
    DDImage* GetImage(const std::string& id);
    int GetSound(const std::string& id);  // the sound manager's id, or -1
    ImageFont* GetFont(const std::string& id);
    bool HasImage(const std::string& id) const { return images.count(id) > 0; }
    bool HasSound(const std::string& id) const { return sounds.count(id) > 0; }
    bool HasFont(const std::string& id) const { return fonts.count(id) > 0; }

    // Sound ids are given out from here on, one per sound loaded.
    void SetFirstSoundId(int id) { nextSoundId = id; }

private:
    // A record in registration order, for the group walk.
    struct Entry {
        enum class Kind { Image, Sound, Font } kind;
        std::string id;
    };

    bool Load(const Entry& entry);
    bool LoadImage(ImageResource& record);
    bool LoadSound(SoundResource& record);
    bool LoadFont(FontResource& record);
    std::unique_ptr<ImageFont> BuildFont(const FontResource& record);
    // Sets the error text, with the record's position; returns false.
    bool Fail(const Resource& record, const std::string& message);

    std::map<std::string, ImageResource> images;
    std::map<std::string, SoundResource> sounds;
    std::map<std::string, FontResource> fonts;
    std::vector<Entry> order;
    std::string loadingGroup;
    std::size_t nextEntry = 0;
    std::string errorText;
    bool allowDeferredLoading = false;
    int nextSoundId = 1;
    DDInterface* display = nullptr;
    SoundManager* soundManager = nullptr;
    FontImageLoader fontImageLoader;
    FontErrorReporter fontErrorReporter;
};

// The picture's alpha from another picture of the same size: the lowest byte of each of its
// pixels (its blue channel). False (picture unchanged) when the sizes differ.
bool ApplyAlphaImage(std::vector<std::uint32_t>& pixels, int width, int height, const std::vector<std::uint32_t>& alpha,
                     int alphaWidth, int alphaHeight);
// The same from one cell's alpha, repeated in each of rows x columns cells. False (unchanged)
// when rows or columns are below 1 or the grid is not one cell's size.
bool ApplyAlphaGrid(std::vector<std::uint32_t>& pixels, int width, int height, int rows, int columns,
                    const std::vector<std::uint32_t>& grid, int gridWidth, int gridHeight);

}  // namespace Zest
