#pragma once

#include "framework/fonts/DataElement.h"

#include <string>

namespace Zest {

// One token of a descriptor statement, as written (quotes kept, escapes resolved).
class SingleDataElement : public DataElement {
public:
    SingleDataElement() = default;
    explicit SingleDataElement(std::string text) : value(std::move(text)) {}

    bool IsList() const override { return false; }
    std::unique_ptr<DataElement> Duplicate() const override { return std::make_unique<SingleDataElement>(value); }

    std::string value;
};

}  // namespace Zest
