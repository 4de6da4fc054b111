#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

namespace Zest {

// Tells a program driving the game from outside (the end-to-end journeys) when a screen is ready
// for input: each finished change of screen appends one line, the name of the screen that now
// has the focus, to the file that ZEST_READY_FILE names. Unset in normal use, there is no signal
// and nothing is written.
class ReadySignal {
public:
    static constexpr const char* Variable = "ZEST_READY_FILE";

    explicit ReadySignal(std::filesystem::path file);
    // The signal the environment asks for; none when ZEST_READY_FILE is unset or empty. Read once,
    // while the process is still single-threaded.
    static std::unique_ptr<ReadySignal> FromEnvironment();

    // Appends `name` as one line; a file that cannot be written is left alone (the driver then
    // times out and says what it was waiting for).
    void Announce(const std::string& name) const;
    // The unqualified class name of `type` ("OptionsScreen" for Vantro::OptionsScreen).
    static std::string ClassNameOf(const std::type_info& type);

private:
    std::filesystem::path file;
};

}  // namespace Zest
