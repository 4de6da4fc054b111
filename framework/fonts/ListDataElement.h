#pragma once

#include "framework/fonts/DataElement.h"

#include <memory>
#include <vector>

namespace Zest {

// A parenthesised list of descriptor values; a statement itself is one such list.
class ListDataElement : public DataElement {
public:
    bool IsList() const override { return true; }

    std::unique_ptr<DataElement> Duplicate() const override
    {
        auto copy = std::make_unique<ListDataElement>();
        copy->elements.reserve(elements.size());
        for (const auto& element : elements) copy->elements.push_back(element->Duplicate());
        return copy;
    }

    std::vector<std::unique_ptr<DataElement>> elements;
};

}  // namespace Zest
