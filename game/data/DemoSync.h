#pragma once

#include "framework/app/DemoSync.h"

namespace Vantro {

// The game's data readers take the framework's demo route.
using DemoSync = Zest::DemoSync;
using PassThroughSync = Zest::PassThroughSync;

}  // namespace Vantro
