#include "framework/app/ReadySignal.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace Zest {

ReadySignal::ReadySignal(std::filesystem::path file_) : file(std::move(file_)) {}

std::unique_ptr<ReadySignal> ReadySignal::FromEnvironment()
{
    const char* path = std::getenv(Variable);
    if (!path || !*path)
        return nullptr;
    return std::make_unique<ReadySignal>(path);
}

void ReadySignal::Announce(const std::string& name) const
{
    // Appended and flushed as one write, so a reader polling the file never sees half a line.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << name + "\n" << std::flush;
}

namespace {

// The type's name as the compiler's ABI mangles it: a plain name is its length and its
// characters ("13OptionsScreen"), a nested one lists each part that way between 'N' and 'E'
// ("N6Vantro13OptionsScreenE"); the last part is the class's own name. Anything else is given
// back as it is.
std::string ClassNameOfMangled(std::string_view mangled)
{
    std::string_view rest = mangled;
    if (!rest.empty() && rest.front() == 'N')
        rest.remove_prefix(1);
    std::string_view last;
    while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
        std::size_t length = 0;
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
            length = length * 10 + static_cast<std::size_t>(rest.front() - '0');
            rest.remove_prefix(1);
        }
        if (length == 0 || length > rest.size())
            return std::string(mangled);
        last = rest.substr(0, length);
        rest.remove_prefix(length);
    }
    return last.empty() ? std::string(mangled) : std::string(last);
}

}  // namespace

std::string ReadySignal::ClassNameOf(const std::type_info& type)
{
    return ClassNameOfMangled(type.name());
}

}  // namespace Zest
