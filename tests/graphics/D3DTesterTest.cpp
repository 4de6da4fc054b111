/*
 * Exercises D3DTester against FakeBackend: the static card filter with its blacklist and
 * whitelist, the blend tests run on first use, and the verdict stored in a settings file under
 * kKey and reused for the same device description. It also checks the failure reasons the tester
 * reports. Each Fixture gets its own emptied scratch folder and settings file, so no test sees
 * another's stored verdict. A tester built later on the same Fixture reads what an earlier one
 * wrote.
 */
#include "framework/graphics/D3DTester.h"
#include "framework/platform/SettingsFile.h"
#include "tests/graphics/DisplayTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Zest {
namespace {

using Test::FakeBackend;
namespace fs = std::filesystem;

// Settings key for the stored verdicts; the Test3D subkey read below sits under it.
const std::string kKey = "SOFTWARE\\ZestAppFramework\\Vantro";

struct Fixture {
    fs::path dir;
    std::unique_ptr<SettingsFile> settings;
    explicit Fixture(const std::string& name) : dir(Test::ScratchDir() / name)
    {
        // Clears anything left by an earlier run, so a cached verdict or card list from it cannot
        // answer this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        settings = std::make_unique<SettingsFile>((dir / "settings.reg").string());
    }
    D3DTester Tester()
    {
        D3DTester tester(*settings, kKey);
        // Card list files are looked up in the fixture folder, so a test adds a list just by
        // writing a file there.
        tester.SetCardListFolder(dir.string());
        tester.SetVidMemoryConstraints(16, 32);
        // Returned by value on each call, so two calls give separate testers that share only the
        // settings file.
        return tester;
    }
};

TEST(D3DTesterTest, CardListsRefuseAdmitOrFallBackToKnownMakers)
{
    // Matching ignores case and the spaces around list entries: a padded entry still refuses a
    // name written in capitals.
    const std::vector<std::string> black = {"  Radeon 7000 "}, white = {"geforce"};
    EXPECT_FALSE(D3DTester::CardAccepted("ATI RADEON 7000 DDR", &black, &white));  // the blacklist rules alone
    EXPECT_TRUE(D3DTester::CardAccepted("Radeon 9800", &black, nullptr));
    EXPECT_TRUE(D3DTester::CardAccepted("NVIDIA GeForce 4", nullptr, &white));
    // With a whitelist, a name matching none of its entries is refused; with no lists at all, the
    // tester judges the maker itself, accepting one name and refusing the other.
    EXPECT_FALSE(D3DTester::CardAccepted("NVIDIA Quadro", nullptr, &white));
    EXPECT_TRUE(D3DTester::CardAccepted("nVidia Quadro", nullptr, nullptr));
    EXPECT_FALSE(D3DTester::CardAccepted("llvmpipe (LLVM 15)", nullptr, nullptr));
}

TEST(D3DTesterTest, PassingDeviceIsCachedAndNotTestedAgain)
{
    Fixture f("pass");
    FakeBackend backend;
    D3DTester tester = f.Tester();
    // The fake passes every blend test it has no readback for, so the first call runs all five
    // tests and passes.
    EXPECT_TRUE(tester.TestD3D(backend, 32));
    EXPECT_EQ(backend.blendTests, 5);
    SettingsValue version;
    ASSERT_TRUE(f.settings->Get(kKey + "\\Test3D", "Version", version));
    EXPECT_EQ(version.data[0], 2);
    EXPECT_TRUE(f.Tester().TestD3D(backend, 32));
    EXPECT_EQ(backend.blendTests, 5);  // the stored verdict answered
    // A new description defeats the cache: the stored verdict belongs to one device, so five more
    // blend tests run.
    backend.description = "Radeon another device";
    EXPECT_TRUE(f.Tester().TestD3D(backend, 32));
    EXPECT_EQ(backend.blendTests, 10);  // a different device is tested afresh
}

TEST(D3DTesterTest, FailuresGiveTheirMessagesAndAreRemembered)
{
    struct Case {
        const char* test;
        bool supported;
        std::vector<std::uint32_t> pixels;
        const char* reason;
    };
    // Each case fails one of the five blend tests in its own way: unsupported, pixels that differ
    // from each other, uniform pixels unlike the expected 0xFF806050, or a clip readback. The
    // other tests keep the fake's passing answer.
    const Case cases[] = {
        {"Alpha", false, {}, "Alpha blend Not Supported"},
        {"Additive", true, {0xFF806050, 0xFF806051}, "Additive blend test not uniform."},
        {"AlphaAdd", true, {0xFF000000, 0xFF000000}, "AlphaAdd blend test not uniform."},  // uniform but wrong
        {"AlphaModulated", false, {}, "AlphaModulated blend not supported."},
        {"Clip", true, {0xFF0000FF, 0xFFFF0000}, "Clip problem detected."},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so one case's stored failure cannot answer the next.
        Fixture f(std::string("fail") + c.test);
        FakeBackend backend;
        BlendReadback r;
        r.supported = c.supported;
        r.pixels = c.pixels;
        r.expected = 0xFF806050;
        backend.readbacks[c.test] = r;
        D3DTester tester = f.Tester();
        EXPECT_FALSE(tester.TestD3D(backend, 32)) << c.test;
        EXPECT_EQ(tester.GetFailureReason(), c.reason);
        // A second tester on the same settings file must report the same failure with the same
        // reason.
        D3DTester again = f.Tester();
        EXPECT_FALSE(again.TestD3D(backend, 32));
        EXPECT_EQ(again.GetFailureReason(), c.reason);
    }
}

TEST(D3DTesterTest, DepthCardListAndRuntimeErrors)
{
    Fixture f("depth");
    FakeBackend backend;
    D3DTester tester = f.Tester();
    // Asking for 24 bits fails at once, with a reason naming that depth.
    EXPECT_FALSE(tester.TestD3D(backend, 24));
    EXPECT_EQ(tester.GetFailureReason(), "Can't test 24-bit mode.");

    Fixture g("lists");
    // A list file whose only entry matches the fake's default description refuses the device; the
    // reason quotes the description as the backend gives it.
    std::ofstream(g.dir / "vhwb.dat") << "radeon test\n";
    D3DTester listed = g.Tester();
    EXPECT_FALSE(listed.TestD3D(backend, 32));
    EXPECT_EQ(listed.GetFailureReason(), "Unsupported video card: Radeon test device");

    Fixture h("runtime");
    D3DTester first = h.Tester();
    EXPECT_TRUE(first.TestD3D(backend, 32));
    // A runtime error recorded after a pass makes the next tester on the same settings fail,
    // although the backend still passes every blend test.
    first.RecordRuntimeError("device lost while drawing");
    D3DTester later = h.Tester();
    EXPECT_FALSE(later.TestD3D(backend, 32));
}

}  // namespace
}  // namespace Zest
