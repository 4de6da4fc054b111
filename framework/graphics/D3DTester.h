#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

class DisplayBackend;
class SettingsFile;

// Decides once per machine whether the accelerated (3D) presentation may be used and keeps the
// verdict under the application's key + "\Test3D" in the settings store. A stored verdict for the
// same thresholds and the same device is reused without testing again.
//
//   cached? (Version 2, same MinVidMemory, RecVidMemory, DisplayGUID)  -> stored FailureReason
//   else: card lists ("vhwb.dat" refuses, "vhw.dat" admits, else nvidia/radeon/ati),
//         screen depth, blend tests rendered and read back -> verdict written back
class D3DTester {
public:
    // settings is not owned; appKey is "SOFTWARE\..." of the application.
    D3DTester(SettingsFile& settings, std::string appKey);

    // Minimum and recommended video memory in MB. This platform cannot tell the amount, so the
    // thresholds only take part in the cache check.
    void SetVidMemoryConstraints(std::uint32_t minMB, std::uint32_t recommendedMB);
    // The card lists are looked for in folder (default: the working directory).
    void SetCardListFolder(std::string folder) { listFolder = std::move(folder); }

    // backend must be open with the accelerated renderer; screenBits is the desktop depth.
    // True when 3D may be used.
    bool TestD3D(DisplayBackend& backend, int screenBits);
    // The same for a device described as `description` (the backend's own, or the one a demo
    // recorded).
    bool TestD3D(DisplayBackend& backend, int screenBits, const std::string& description);
    // Empty on success.
    const std::string& GetFailureReason() const { return failureReason; }
    const std::string& GetWarning() const { return warning; }
    // A 3D failure during play: stored so later starts do not enable 3D.
    void RecordRuntimeError(const std::string& text);

    // The card-list rule. blacklist / whitelist: the lines of "vhwb.dat" / "vhw.dat", or null
    // when the file does not exist.
    static bool CardAccepted(const std::string& description, const std::vector<std::string>* blacklist,
                             const std::vector<std::string>* whitelist);
    // A 16-byte identifier of the device, from its description.
    static std::array<std::uint8_t, 16> DeviceId(const std::string& description);

private:
    std::string Key() const;
    bool ReadCachedVerdict(const std::array<std::uint8_t, 16>& id);
    void RunTests(DisplayBackend& backend, int screenBits, const std::string& description);
    void WriteVerdict(const std::array<std::uint8_t, 16>& id);

    SettingsFile& settings;
    std::string appKey;
    std::string listFolder = ".";
    std::uint32_t minVidMemory = 0;
    std::uint32_t recVidMemory = 0;
    std::string failureReason;
    std::string warning;
};

}  // namespace Zest
