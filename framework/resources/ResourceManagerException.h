#pragma once

#include <stdexcept>
#include <string>

namespace Zest {

// Thrown by a ResourceManager lookup of an id that was never registered. The manager throws
// nothing else; callers that cannot be sure of an id ask Has...() first.
class ResourceManagerException : public std::runtime_error {
public:
    explicit ResourceManagerException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Zest
