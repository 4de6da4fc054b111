#pragma once

#include "framework/audio/MusicInterface.h"
#include "framework/graphics/DDImage.h"
#include "game/screens/ImageButton.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace Vantro::Test {

// Music calls as the application makes them; IsPlaying answers from `playing`.
struct RecordingMusic : Zest::MusicInterface {
    void PauseMusic(int id) override { calls.push_back("pause " + std::to_string(id)); }
    void ResumeMusic(int id) override { calls.push_back("resume " + std::to_string(id)); }
    void FadeIn(int id, int, double, bool) override { calls.push_back("fadein " + std::to_string(id)); }
    void FadeOut(int id, bool, double) override { calls.push_back("fadeout " + std::to_string(id)); }
    bool IsPlaying(int id) override { return playing.count(id) > 0; }
    void SetVolume(double value) override { volume = value; }
    std::vector<std::string> calls;
    std::set<int> playing;
    double volume = -1.0;
};

// A screen test in a working folder of its own (the application reads "media/..." relative to
// it), restored afterwards. The game's generated media can be copied in, music left out.
class StartupTest : public ScreenTest {
protected:
    StartupTest()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = Zest::Test::ScratchDir() / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "media");
        std::filesystem::remove(app.profileStore->FileName());  // each test starts with no players
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~StartupTest() override { std::filesystem::current_path(previous); }

    void UseGameMedia()
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(Zest::Test::BuildPath("media"))) {
            const std::string name = entry.path().filename().string();
            if (name == "music" || name == "profiles.xml") continue;
            fs::copy(entry.path(), folder / "media" / name, fs::copy_options::recursive);
        }
    }

    static void WriteFile(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A profile file: the root's attributes, then one empty player per name.
    void WriteProfiles(const std::string& rootAttributes, const std::vector<std::string>& names)
    {
        std::string text = "<Profiles " + rootAttributes + ">\n";
        for (const std::string& name : names) text += "  <Profile Name=\"" + name + "\" Played=\"0\" />\n";
        WriteFile(app.profileStore->FileName(), text + "</Profiles>\n");
    }

    // Centre of a button's picture on screen; the button must show a picture.
    static std::pair<int, int> Centre(const ImageButton& button)
    {
        const Zest::DDImage* image = button.CurrentImage();
        EXPECT_NE(image, nullptr) << "button at " << button.x << ", " << button.y;
        return {button.x + (image ? image->GetWidth() / 2 : 0), button.y + (image ? image->GetHeight() / 2 : 0)};
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

}  // namespace Vantro::Test
