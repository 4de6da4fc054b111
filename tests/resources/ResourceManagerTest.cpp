/*
 * Exercises the resource manager against pictures and font descriptors written once into a scratch
 * folder. Each test registers image, sound or font records, then loads them with LoadResources,
 * with a group's step-by-step loading, or on demand through GetImage. It then checks the loaded
 * objects, the error text, the exceptions for unknown ids, or the calls that reach a recording
 * sound manager. The fixture's manager passes font error text to a list the tests count, and some
 * tests build their own manager with other constructor arguments. The last test runs the same font
 * loading through an application object's own manager.
 */
#include "framework/resources/ResourceManager.h"

#include "framework/app/ZestAppBase.h"
#include "framework/audio/SoundManager.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/ImageLib.h"
#include "framework/resources/ResourceManagerException.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Zest {
namespace {

namespace fs = std::filesystem;
using Res = ResourceManager;

// Pictures and descriptors written once into the scratch folder:
//   pic.png     4 x 2, opaque, pixel i = 0xFF0000i0 + i
//   alpha.png   4 x 2, blue = 10 * (i + 1)
//   small.png   2 x 2 (one cell of pic in 2 columns), blue = 7, 8, 9, 10
//   glyphs.png  8 x 4 white
//   font.txt    a descriptor font on glyphs.png; single.txt describes the single layer "Main"
class ResourceManagerTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test reads the same files; broken.txt holds a
    // descriptor the manager fails to load, for the font failure cases.
    static void SetUpTestSuite()
    {
        folder = Zest::Test::ScratchDir() / "resources";
        fs::create_directories(folder);
        // Pixel i gets 0x10 * i + i in its low byte: for i = 5 that is 0x55, so pixel 5 is
        // 0xFF000055 as the first image test expects.
        WritePicture("pic.png", 4, 2, [](int i) { return 0xFF000000u | std::uint32_t(0x10 * i + i); });
        WritePicture("alpha.png", 4, 2, [](int i) { return 0xFF000000u | std::uint32_t(10 * (i + 1)); });
        // Its blues 7 to 10 become the per-cell alphas in the grid case, and at 2 x 2 it also
        // differs in size from pic.png for the error cases.
        WritePicture("small.png", 2, 2, [](int i) { return 0xFF000000u | std::uint32_t(7 + i); });
        WritePicture("glyphs.png", 8, 4, [](int) { return 0xFFFFFFFFu; });
        // Maps 'a' to a 3 x 4 cell of glyphs.png with width 4, and excludes the only layer from
        // fonts tagged HIDDEN.
        std::ofstream(folder / "font.txt") << "SetDefaultPointSize 4; CreateLayer Main; LayerSetImage Main 'glyphs.png';"
                                              "LayerSetImageMap Main ('a') ((0 0 3 4)); LayerSetCharWidths Main ('a') (4);"
                                              "LayerExcludeTags Main ('HIDDEN');";
        // No CreateLayer or LayerSetImage here: the record supplies the picture through imagePath
        // and the descriptor only names layer Main.
        std::ofstream(folder / "single.txt") << "SetDefaultPointSize 4; LayerSetImageMap Main ('a' 'b') ((0 0 3 4) (3 0 5 4));"
                                                "LayerSetCharWidths Main ('a' 'b') (4 6);";
        std::ofstream(folder / "broken.txt") << "CreateLayer;";
    }

    // Fills a w x h picture in row-major order with pixel(i) and writes it as a PNG; a failed
    // write is a fatal failure, which returns from this helper only.
    template <typename Pixel>
    static void WritePicture(const std::string& name, int w, int h, Pixel pixel)
    {
        ImageLib::Image image(w, h);
        for (int i = 0; i < w * h; ++i)
            image.pixels[std::size_t(i)] = pixel(i);
        ASSERT_TRUE(ImageLib::WritePNGImage((folder / name).string(), image));
    }

    // Full path of a scratch file, the same form the expected error messages quote.
    static std::string At(const std::string& name) { return (folder / name).string(); }

    // An image record with only id and path set; every other field keeps its default.
    static Res::ImageResource Image(const std::string& id, const std::string& file)
    {
        Res::ImageResource record;
        record.id = id;
        record.path = At(file);
        return record;
    }

    // Shared by all tests and set in SetUpTestSuite before any of them runs.
    static inline fs::path folder;
    // Collects each text the font-error callback receives, so a test can count the reports.
    std::vector<std::string> fontErrors;
    // Its first argument is null; the font test builds its own manager with a function that makes
    // glyph pictures.
    Res manager{nullptr, [this](const std::string& text) { fontErrors.push_back(text); }};
};

// The top byte of every pixel in row-major order, which is the alpha of these ARGB pixels.
std::vector<std::uint32_t> AlphasOf(DDImage& image)
{
    std::vector<std::uint32_t> alphas;
    const std::uint32_t* p = image.GetPixels();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        alphas.push_back(p[i] >> 24);
    return alphas;
}

TEST_F(ResourceManagerTest, ImagesTakeTheirAlphaCellsFlagsAndAnimation)
{
    Res::ImageResource plain = Image("plain", "pic");  // no extension: the loader finds pic.png
    // One row of two columns on a 4-wide picture gives 2-pixel cells, checked through GetCelWidth.
    plain.rows = 1;
    plain.columns = 2;
    // Passed through unchanged to the image's displayFlags.
    plain.loadOptions = 0x24;
    // The animation info travels with the record, and the loaded image reports the same per-frame
    // delays.
    plain.animation = std::make_unique<AnimInfo>();
    plain.animation->frameDelay = 7;
    plain.animation->perFrameDelay = {1, 2};
    ASSERT_TRUE(manager.AddImage(std::move(plain)));
    Res::ImageResource alpha = Image("alpha", "pic.png");
    // The alphas come from the low byte of alpha.png (10, 20 ... 80), while the colour stays
    // pic.png's.
    alpha.alphaPath = At("alpha.png");
    ASSERT_TRUE(manager.AddImage(std::move(alpha)));
    Res::ImageResource grid = Image("grid", "pic.png");
    grid.columns = 2;
    // small.png is one cell's alpha: with 2 columns on 4 x 2, each 2 x 2 cell repeats 7 8 / 9 10,
    // giving the row-major alphas 7 8 7 8 9 10 9 10.
    grid.alphaGridPath = At("small.png");
    ASSERT_TRUE(manager.AddImage(std::move(grid)));
    // Loads all three records, none of which names a group; on failure the manager's error text is
    // printed.
    ASSERT_TRUE(manager.LoadResources("")) << manager.GetErrorText();

    DDImage* image = manager.GetImage("plain");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixels()[5], 0xFF000055u);
    EXPECT_EQ(image->displayFlags, 0x24);
    EXPECT_EQ(image->GetCelWidth(), 2);
    ASSERT_NE(image->GetAnimInfo(), nullptr);
    EXPECT_EQ(image->GetAnimInfo()->perFrameDelay, (std::vector<int>{1, 2}));
    EXPECT_EQ(AlphasOf(*manager.GetImage("alpha")), (std::vector<std::uint32_t>{10, 20, 30, 40, 50, 60, 70, 80}));
    // Pixel 1 of pic.png is 0x10 + 1 = 0x11.
    EXPECT_EQ(manager.GetImage("alpha")->GetPixels()[1] & 0xFFFFFFu, 0x11u) << "colour kept";
    EXPECT_EQ(AlphasOf(*manager.GetImage("grid")), (std::vector<std::uint32_t>{7, 8, 7, 8, 9, 10, 9, 10}));
}

TEST_F(ResourceManagerTest, ImageLoadErrorsNameTheFilesAndTheRecordsPlace)
{
    struct Case {
        const char* what;
        const char* alpha;
        const char* grid;
        int rows, columns;
        std::string error;
    };
    const std::string pic = At("pic.png");
    // Zero rows, negative columns, or nine columns on a 4-wide picture all count as a size
    // mismatch with the grid picture.
    const Case cases[] = {
        {"missing alpha picture", "nothing.png", "", 1, 1, "Failed to load image: " + At("nothing.png")},
        {"alpha of another size", "small.png", "", 1, 1,
         "AlphaImage size mismatch between " + pic + " and " + At("small.png")},
        {"grid of another size", "", "alpha.png", 1, 2,
         "GridAlphaImage size mismatch between " + pic + " and " + At("alpha.png")},
        {"no rows", "", "small.png", 0, 2, "GridAlphaImage size mismatch between " + pic + " and " + At("small.png")},
        {"negative columns", "", "small.png", 1, -2,
         "GridAlphaImage size mismatch between " + pic + " and " + At("small.png")},
        {"more cells than pixels", "", "small.png", 1, 9,
         "GridAlphaImage size mismatch between " + pic + " and " + At("small.png")},
    };
    for (const Case& c : cases) {
        // A fresh manager for each case, so no earlier failure's text or image carries over.
        Res local(nullptr, nullptr);
        Res::ImageResource record = Image("x", "pic.png");
        // An empty string means the record has no alpha picture of that kind.
        record.alphaPath = c.alpha[0] ? At(c.alpha) : "";
        record.alphaGridPath = c.grid[0] ? At(c.grid) : "";
        record.rows = c.rows;
        record.columns = c.columns;
        record.sourceFile = "res.xml";
        record.sourceLine = 7;
        local.AddImage(std::move(record));
        EXPECT_FALSE(local.LoadResources("")) << c.what;
        EXPECT_EQ(local.GetErrorText(), c.error + " on Line 7 in File 'res.xml'") << c.what;
        // A registered record that failed to load gives null rather than an exception.
        EXPECT_EQ(local.GetImage("x"), nullptr) << c.what;
    }
    // This record has no source file or line, so its message carries no place suffix.
    manager.AddImage(Image("gone", "nothing.png"));
    EXPECT_FALSE(manager.LoadResources(""));
    EXPECT_EQ(manager.GetErrorText(), "Failed to load image: " + At("nothing.png")) << "no place: no suffix";
}

TEST_F(ResourceManagerTest, LookupsOfUnknownUnloadedAndOnDemandResources)
{
    // Looking up an id that was never registered throws ResourceManagerException, whose text names
    // the kind and the id.
    const std::pair<const char*, std::function<void(Res&)>> unknown[] = {
        {"Image resource not found: a", [](Res& m) { m.GetImage("a"); }},
        {"Sound resource not found: a", [](Res& m) { m.GetSound("a"); }},
        {"Font resource not found: a", [](Res& m) { m.GetFont("a"); }},
    };
    for (const auto& [message, lookup] : unknown) {
        try {
            lookup(manager);
            ADD_FAILURE() << message << ": nothing thrown";
        } catch (const ResourceManagerException& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }

    ASSERT_TRUE(manager.AddImage(Image("later", "pic.png")));
    EXPECT_FALSE(manager.AddImage(Image("later", "alpha.png"))) << "an id is registered once";
    Res::ImageResource onDemand = Image("demand", "pic.png");
    onDemand.loadOnDemand = true;
    manager.AddImage(std::move(onDemand));
    // Registered, yet neither loaded nor on demand, so GetImage returns null without loading it.
    EXPECT_EQ(manager.GetImage("later"), nullptr) << "not loaded, not on demand";
    // With deferred loading on, an on-demand lookup returns null and leaves the load to a later
    // loading step.
    manager.SetAllowDeferredLoading(true);
    EXPECT_EQ(manager.GetImage("demand"), nullptr) << "the loading step will load it";
    manager.SetAllowDeferredLoading(false);
    // With it off, the lookup loads the picture at once, and a second lookup returns the same
    // object.
    DDImage* loaded = manager.GetImage("demand");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 4);
    EXPECT_EQ(manager.GetImage("demand"), loaded);
}

TEST_F(ResourceManagerTest, GroupsLoadOneRecordPerStepInRegistrationOrder)
{
    for (const char* id : {"one", "other", "two"}) {
        Res::ImageResource record = Image(id, "pic.png");
        // Only "other" goes to another group, which leaves "one" and "two" in Race in registration
        // order.
        record.group = std::string(id) == "other" ? "Other" : "Race";
        manager.AddImage(std::move(record));
    }
    EXPECT_EQ(manager.GetNumResources("Race"), 2);
    // Each LoadNextResource loads one record of Race and returns true, then false once none
    // remain.
    manager.StartLoadResources("Race");
    EXPECT_TRUE(manager.LoadNextResource());
    EXPECT_NE(manager.GetImage("one"), nullptr);
    EXPECT_EQ(manager.GetImage("two"), nullptr);
    EXPECT_TRUE(manager.LoadNextResource());
    EXPECT_NE(manager.GetImage("two"), nullptr);
    EXPECT_FALSE(manager.LoadNextResource());
    EXPECT_FALSE(manager.HadError());
    // Loading Race leaves a record of another group untouched.
    EXPECT_EQ(manager.GetImage("other"), nullptr);
}

// Logs every call the resource manager makes, in order; only the load of bad.wav fails.
class SoundLog : public SoundManager {
public:
    bool LoadSound(unsigned id, const std::string& fileName) override
    {
        log.push_back("load " + std::to_string(id) + " " + fileName);
        return fileName != "bad.wav";
    }
    bool SetBaseVolume(unsigned id, double volume) override
    {
        log.push_back("volume " + std::to_string(id) + " " + std::to_string(volume));
        return true;
    }
    bool SetBasePan(unsigned id, int pan) override
    {
        log.push_back("pan " + std::to_string(id) + " " + std::to_string(pan));
        return true;
    }
    std::vector<std::string> log;
};

TEST_F(ResourceManagerTest, SoundsGetTheNextIdAndTheirBaseVolumeAndPan)
{
    const auto sound = [](const char* id, const char* path, double volume, int pan, int soundId) {
        Res::SoundResource record;
        record.id = id;
        record.path = path;
        record.baseVolume = volume;
        record.basePan = pan;
        record.soundId = soundId;
        return record;
    };
    SoundLog sounds;
    manager.SetSoundManager(&sounds);
    // Records with soundId -1 take ids counting up from 20, while the fixed id 3 is used as given
    // and uses up none of them.
    manager.SetFirstSoundId(20);
    manager.AddSound(sound("swish", "swish.wav", 0.5, 0, -1));
    manager.AddSound(sound("fixed", "fixed.wav", -1.0, -300, 3));
    manager.AddSound(sound("horn", "horn.wav", 0.0, 0, -1));
    ASSERT_TRUE(manager.LoadResources(""));
    // A volume of -1.0 and a pan of 0 send no call, but a volume of 0.0 still does.
    EXPECT_EQ(sounds.log, (std::vector<std::string>{"load 20 swish.wav", "volume 20 0.500000", "load 3 fixed.wav",
                                                     "pan 3 -300", "load 21 horn.wav", "volume 21 0.000000"}));
    EXPECT_EQ(manager.GetSound("swish"), 20);
    EXPECT_EQ(manager.GetSound("fixed"), 3);

    // This record fails, so LoadResources reports it and GetSound gives -1 for it.
    manager.AddSound(sound("bad", "bad.wav", -1.0, 0, -1));
    EXPECT_FALSE(manager.LoadResources(""));
    EXPECT_EQ(manager.GetErrorText(), "Failed to load sound: bad.wav");
    EXPECT_EQ(manager.GetSound("bad"), -1);
    // Without a sound manager a sound record cannot load, and LoadResources fails.
    Res silent(nullptr, nullptr);
    silent.AddSound(sound("any", "swish.wav", -1.0, 0, -1));
    EXPECT_FALSE(silent.LoadResources("")) << "no sound manager";
}

TEST_F(ResourceManagerTest, FontsFromDescriptorsReferencesAndTheSingleLayerForm)
{
    const auto font = [](const char* id, const std::string& path, const std::string& image, const char* tags) {
        Res::FontResource record;
        record.id = id;
        record.path = path;
        record.imagePath = image;
        record.tags = tags;
        return record;
    };
    // Turns each picture path into a MemoryImage through ImageLib, or null when the picture does
    // not load; this manager has no font-error callback.
    Res local([](const std::string& path) -> std::unique_ptr<MemoryImage> {
        const auto picture = ImageLib::GetImage(path, false);
        if (!picture)
            return nullptr;
        auto image = std::make_unique<MemoryImage>();
        image->SetPixels(picture->pixels.data(), picture->width, picture->height);
        return image;
    }, nullptr);
    local.AddFont(font("plain", At("font.txt"), "", ""));
    // "!ref:" names another font record, and the tags bold, Hidden and small are parted by a
    // comma, a space and a tab.
    local.AddFont(font("tagged", "!ref:plain", "", "bold, Hidden\tsmall"));
    // A descriptor with no layer or picture of its own gets its picture from imagePath and ends up
    // with a single layer.
    local.AddFont(font("single", At("single.txt"), At("glyphs.png"), ""));
    ASSERT_TRUE(local.LoadResources("")) << local.GetErrorText();

    ImageFont* plain = local.GetFont("plain");
    ImageFont* tagged = local.GetFont("tagged");
    ASSERT_TRUE(plain && tagged);
    // 'a' is 4 wide in font.txt, so two of them measure 8.
    EXPECT_EQ(plain->StringWidth("aa"), 8);
    EXPECT_EQ(&tagged->Data(), &plain->Data()) << "a reference shares the parsed descriptor";
    // Tag lookup ignores case: the tag "bold" is found as "BOLD".
    EXPECT_TRUE(tagged->HasTag("BOLD") && tagged->HasTag("small"));
    EXPECT_EQ(tagged->StringWidth("aa"), 0) << "its HIDDEN tag excludes the only layer";
    EXPECT_FALSE(plain->HasTag("bold"));
    ImageFont* single = local.GetFont("single");
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(single->Data().Layers().size(), 1u);
    EXPECT_EQ(single->Data().Layers()[0]->image->GetWidth(), 8);
    // 'a' is 4 wide and 'b' is 6 wide in single.txt.
    EXPECT_EQ(single->StringWidth("ab"), 10);

    struct Case {
        Res::FontResource record;
        std::string error;
    };
    Case failures[] = {
        {font("r", "!ref:nothing", "", ""), "Ref font not found: nothing"},
        {font("i", At("single.txt"), At("nothing.png"), ""), "Failed to load image: " + At("nothing.png")},
        {font("d", At("broken.txt"), "", ""), "Failed to load font: " + At("broken.txt")},
        {font("s", At("broken.txt"), At("glyphs.png"), ""), "Failed to load font: " + At("broken.txt")},
    };
    for (Case& c : failures) {
        // Each failing manager reports its font errors to the fixture's list.
        Res failing(nullptr, [this](const std::string& text) { fontErrors.push_back(text); });
        failing.AddFont(std::move(c.record));
        EXPECT_FALSE(failing.LoadResources(""));
        EXPECT_EQ(failing.GetErrorText(), c.error);
    }
    // Only the two broken.txt cases reach the callback; the missing reference and the missing
    // picture do not.
    EXPECT_EQ(fontErrors.size(), 2u) << "each broken descriptor was reported once";
}

// The application's manager loads a descriptor font whose glyph picture comes through the
// application's own image loading.
TEST(ApplicationResourceManagerTest, LoadsThroughTheApplication)
{
    // The application object builds its own manager, and the test uses it as it is.
    ZestAppBase app;
    ASSERT_NE(app.resourceManager, nullptr);
    const fs::path folder = Zest::Test::ScratchDir() / "app-resources";
    fs::create_directories(folder);
    ImageLib::Image white(2, 2);
    white.pixels.assign(4, 0xFFFFFFFFu);
    ASSERT_TRUE(ImageLib::WritePNGImage((folder / "g.png").string(), white));
    // One layer with 'x' 3 wide, so "xx" measures 6.
    std::ofstream(folder / "f.txt") << "CreateLayer L; LayerSetImage L 'g.png'; LayerSetCharWidths L ('x') (3);";
    ResourceManager::FontResource record;
    record.id = "f";
    record.path = (folder / "f.txt").string();
    app.resourceManager->AddFont(std::move(record));
    ASSERT_TRUE(app.resourceManager->LoadResources("")) << app.resourceManager->GetErrorText();
    ASSERT_NE(app.resourceManager->GetFont("f"), nullptr);
    EXPECT_EQ(app.resourceManager->GetFont("f")->StringWidth("xx"), 6);
}

}  // namespace
}  // namespace Zest
