#include "framework/platform/DynamicLibrary.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace Zest {

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::string& name)
{
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

DynamicLibrary::~DynamicLibrary()
{
    dlclose(handle);
}

void* DynamicLibrary::Find(const std::string& symbol) const
{
    return dlsym(handle, symbol.c_str());
}

void DynamicLibrary::FailAndExit(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    std::exit(1);
}

}  // namespace Zest
