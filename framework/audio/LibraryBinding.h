#pragma once

#include "framework/platform/DynamicLibrary.h"

#include <memory>
#include <string>

namespace Zest {

// Looks up the functions of a closed library loaded at run time. A missing library or
// required function ends the process with the library's message, as the music back ends
// built on them cannot run without it.
class LibraryBinding {
public:
    // dllName: the name in messages ("bass.dll"); fileName: what dlopen looks for.
    LibraryBinding(std::string dllName, const std::string& fileName);

    // Binds `slot` to the function `name`; a decorated name ("_FSOUND_Init@12") is also tried
    // undecorated ("FSOUND_Init"), the form shared objects export. With required, a missing
    // function ends the process; otherwise the slot stays null.
    template <typename F>
    void Bind(F*& slot, const std::string& name, bool required = true)
    {
        slot = reinterpret_cast<F*>(Find(name, required));
    }

private:
    void* Find(const std::string& name, bool required) const;

    std::string dllName;
    std::unique_ptr<DynamicLibrary> library;
};

}  // namespace Zest
