#pragma once

#include "Picture.h"

#include <memory>
#include <string>
#include <vector>

namespace MediaGen {

// The output folder. Every generator hands its files here by their path inside the media tree
// ("cards/Card05.png"); the tree creates folders, writes the bytes and remembers each picture
// for the contact sheet. A failed write is remembered and reported by Ok().
class MediaTree {
public:
    // audio = false skips sounds and music (the contact sheet needs only pictures).
    MediaTree(std::string root, bool audio);

    bool WantsAudio() const { return audio; }

    void SavePng(const std::string& path, std::unique_ptr<Picture> picture);
    void SaveJpeg(const std::string& path, std::unique_ptr<Picture> picture);
    void SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    void SaveText(const std::string& path, const std::string& text);
    // A picture shown on the contact sheet only (a font specimen), never written.
    void AddPreview(const std::string& label, std::unique_ptr<Picture> picture);

    struct Entry {
        std::string path;
        std::unique_ptr<Picture> picture;
    };
    const std::vector<Entry>& Pictures() const { return pictures; }
    bool Ok() const { return ok; }

private:
    std::string Prepare(const std::string& path);
    void Check(bool written, const std::string& path);

    std::string root;
    bool audio;
    bool ok = true;
    std::vector<Entry> pictures;
};

}  // namespace MediaGen
