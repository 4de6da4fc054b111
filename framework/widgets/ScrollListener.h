#pragma once

namespace Zest {

// Told by a ScrollbarWidget when its value changes (also when a set value was clamped).
class ScrollListener {
public:
    virtual ~ScrollListener() = default;

    // `newValue` is the first visible unit, in the scrollbar's units (lines for a list).
    virtual void ScrollPosition(int scrollbarId, double newValue) = 0;
};

}  // namespace Zest
