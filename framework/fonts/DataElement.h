#pragma once

#include <memory>

namespace Zest {

// One value of the font descriptor language: a single token or a (nested) list of values.
class DataElement {
public:
    virtual ~DataElement() = default;

    virtual bool IsList() const = 0;

    // A deep copy; the caller owns it.
    virtual std::unique_ptr<DataElement> Duplicate() const = 0;
};

}  // namespace Zest
