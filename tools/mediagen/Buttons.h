#pragma once

#include "MediaTree.h"
#include "Paint.h"
#include "Typeface.h"

#include <memory>
#include <string>

namespace MediaGen {

// Small symbols drawn at the left of a button's label, or alone when the label is empty.
enum class Icon { None, Cross, Tick, Pause, Menu, Play, SpeakerOn, SpeakerOff, Person, Plus, Bin, Gear };

// The look every button of the game shares: a glossy rounded pill in its colour with white
// lettering; the rollover picture is brighter and ringed in gold. The picture is exactly w x h
// and the pill keeps a 2-pixel margin for the ring; outside the pill is transparent, which the
// buttons' hit test relies on.
struct ButtonLook {
    Rgb color;
    Icon icon = Icon::None;
    double textSize = 18;
};

std::unique_ptr<Picture> ButtonPicture(const Typeface& face, int w, int h, const std::string& label,
                                       const ButtonLook& look, bool over);

// Saves the normal and rollover pictures of one button under the two paths given.
void SaveButton(MediaTree& tree, const Typeface& face, const std::string& normalPath,
                const std::string& overPath, int w, int h, const std::string& label,
                const ButtonLook& look);

// Draws an icon centred on (cx, cy), about size pixels across, in the current source colour.
void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size);

// A rounded panel with a darker rim and a soft gloss, used for dialogs and the race panels.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& top,
               const Rgb& bottom, const Rgb& rim);

// Shared colours, so every screen agrees.
namespace Palette {
inline const Rgb Go = Hex(0x2DB84C);
inline const Rgb Stop = Hex(0xE5413A);
inline const Rgb Action = Hex(0x2E86EA);
inline const Rgb Warm = Hex(0xF59E1B);
inline const Rgb Purple = Hex(0x8A4FE0);
inline const Rgb Teal = Hex(0x14A7A0);
inline const Rgb Ink = Hex(0x26163F);
inline const Rgb PanelTop = Hex(0x3C64C8);
inline const Rgb PanelBottom = Hex(0x23347E);
inline const Rgb PanelRim = Hex(0xFFD23F);
}  // namespace Palette

}  // namespace MediaGen
