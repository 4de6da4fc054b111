#pragma once

namespace Vantro {

// The two racers: whose card is played, whose car is drawn.
enum class Side { Player, Computer };

}  // namespace Vantro
