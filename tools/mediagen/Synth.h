#pragma once

#include "AudioBuffer.h"

#include <cstdint>

namespace MediaGen {

// The instruments of the generated music and sound effects. Each renders one note into a
// buffer; all are cheap (table sines, one-pole filters) so a whole track renders in moments.
enum class Voice {
    EPiano,    // soft electric piano (FM)
    Bell,      // glockenspiel / celesta (FM, bright, long ring)
    Steel,     // steel drum (FM with inharmonic partial)
    Marimba,   // wooden mallet (FM, short)
    Pluck,     // plucked string (Karplus-Strong)
    Pad,       // warm detuned saws through a low-pass
    Bass,      // round bass
    Flute,     // sine with breath and vibrato
    Square,    // chirpy square lead
    Reed,      // nasal reed with vibrato
};

enum class Drum { Kick, Snare, Hat, OpenHat, Shaker, Conga, Tom, Woodblock, Sleigh, Clap, Doum, Tek };

struct Note {
    double start;     // seconds from the start of the buffer
    double length;    // seconds the key is held
    double frequency; // Hz
    float velocity;   // 0-1
    float pan;        // -1 left .. 1 right
};

double MidiToHz(double midi);

// Renders a note; seed varies the Karplus-Strong excitation and breath noise.
void RenderNote(AudioBuffer& out, Voice voice, const Note& note, uint32_t seed);
void RenderDrum(AudioBuffer& out, Drum drum, double start, float velocity, float pan, uint32_t seed);

// A small stereo room (Schroeder: four combs and two all-passes per side), mixed in at wet.
// A looped buffer is run through twice so the tail that crosses the loop point wraps round.
void AddReverb(AudioBuffer& buffer, float wet, float size);

}  // namespace MediaGen
