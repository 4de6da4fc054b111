#include "framework/widgets/AppLink.h"

namespace Zest {

void SetApplicationCursor(int)
{
    // Wired to the current application once it exists in the build.
}

}  // namespace Zest
