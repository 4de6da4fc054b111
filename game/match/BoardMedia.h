#pragma once

#include <memory>

namespace Zest {
class DDImage;
class Font;
class Image;
}  // namespace Zest

namespace Vantro {

// The pictures and fonts the race board draws with. None is owned: the application owns them
// for the whole run. Any may be null (a file that did not load); the board then skips that piece.
// Positions are top-left corners in window pixels.
struct BoardMedia {
    // The application's slot for the course's table picture, drawn at (0, 0). A slot rather than
    // the picture because course selection replaces the picture in it.
    const std::unique_ptr<Zest::DDImage>* background = nullptr;
    Zest::Image* cars = nullptr;            // 48 x 48 cells, 16 to a row
    Zest::Image* cardBack = nullptr;        // the stocks and the computer's hidden cards
    Zest::Image* cardRollover = nullptr;    // the frame over the card or side pile under the mouse
    Zest::Image* lapPanel = nullptr;        // at (0, 504)
    Zest::Image* scorePanel = nullptr;      // at (0, 0)
    Zest::Image* pauseMenuPanel = nullptr;  // at (536, 560), behind the pause and menu buttons
    Zest::Image* timePanel = nullptr;       // at (600, 0)
    Zest::Font* smallFont = nullptr;        // the head-up texts and the score popups
    Zest::Font* largeFont = nullptr;        // the lap number
};

}  // namespace Vantro
