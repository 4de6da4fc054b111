// mediagen: draws, renders, synthesises and composes every media file the game loads.
//
//   mediagen OUTDIR                       write the whole media tree into OUTDIR
//   mediagen --contact-sheet FILE OUTDIR  write the pictures into OUTDIR and one PNG of them all
//
// Every run gives the same bytes: fixed seeds, no time stamps, fixed Ogg serial numbers.
#include "BitmapFonts.h"
#include "Cards.h"
#include "ContactSheet.h"
#include "Icon.h"
#include "MediaTree.h"
#include "Music.h"
#include "RaceArt.h"
#include "Screens.h"
#include "SoundEffects.h"
#include "Typeface.h"
#include "Widgets.h"

#include <cstdio>
#include <cstring>
#include <future>
#include <string>

namespace {

// A rounded, very readable face from the fonts-comic-neue package.
constexpr const char* kFacePattern = "Comic Neue:style=Bold";

int Usage()
{
    std::fprintf(stderr, "usage: mediagen OUTDIR\n       mediagen --contact-sheet FILE OUTDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string sheet;
    std::string outdir;
    if (argc == 2 && argv[1][0] != '-') {
        outdir = argv[1];
    } else if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        sheet = argv[2];
        outdir = argv[3];
    } else {
        return Usage();
    }
    MediaGen::Typeface face(kFacePattern);
    if (!face.Ok()) {
        std::fprintf(stderr, "mediagen: no font matches \"%s\" (install fonts-comic-neue)\n",
                     kFacePattern);
        return 1;
    }
    MediaGen::MediaTree tree(outdir, sheet.empty());
    // The music takes longest: compose and encode it beside the pictures.
    std::future<std::vector<std::vector<uint8_t>>> music;
    if (tree.WantsAudio())
        music = std::async(std::launch::async, MediaGen::EncodeMusic);
    MediaGen::MakeCards(tree, face);
    MediaGen::MakeBitmapFonts(tree, face);
    MediaGen::MakeRaceArt(tree, face);
    MediaGen::MakeWidgets(tree, face);
    MediaGen::MakeScreens(tree, face);
    MediaGen::MakeIcons(tree);
    if (tree.WantsAudio()) {
        MediaGen::MakeSoundEffects(tree);
        MediaGen::SaveMusic(tree, music.get());
    }
    if (!sheet.empty() && !MediaGen::WriteContactSheet(tree, face, sheet)) {
        std::fprintf(stderr, "mediagen: cannot write %s\n", sheet.c_str());
        return 1;
    }
    return tree.Ok() ? 0 : 1;
}
