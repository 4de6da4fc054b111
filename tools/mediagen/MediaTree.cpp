/*
 * Writes generated files under a root folder and keeps pictures for later listing. Every save goes
 * through Prepare, which joins the path to the root and creates missing folders. Check then
 * reports a failed write on stderr and clears ok without stopping the run. PNG, JPEG and preview
 * pictures are appended to pictures in call order, whether or not the write succeeded.
 */
#include "MediaTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace MediaGen {

namespace fs = std::filesystem;

// JPEG quality of the generated backgrounds: high enough that gradients show no blocks.
constexpr int kJpegQuality = 92;

MediaTree::MediaTree(std::string root_, bool audio_) : root(std::move(root_)), audio(audio_) {}

std::string MediaTree::Prepare(const std::string& path)
{
    const fs::path full = fs::path(root) / path;
    std::error_code ignored;
    // Folder errors are ignored here. If the folder is missing, the file write fails and Check
    // reports that instead.
    fs::create_directories(full.parent_path(), ignored);
    return full.string();
}

void MediaTree::Check(bool written, const std::string& path)
{
    if (!written) {
        std::fprintf(stderr, "mediagen: cannot write %s/%s\n", root.c_str(), path.c_str());
        ok = false;
    }
}

void MediaTree::SavePng(const std::string& path, std::unique_ptr<Picture> picture)
{
    Check(picture->WritePng(Prepare(path)), path);
    pictures.push_back({path, std::move(picture)});
}

void MediaTree::SaveJpeg(const std::string& path, std::unique_ptr<Picture> picture)
{
    Check(picture->WriteJpeg(Prepare(path), kJpegQuality), path);
    pictures.push_back({path, std::move(picture)});
}

void MediaTree::AddPreview(const std::string& label, std::unique_ptr<Picture> picture)
{
    pictures.push_back({label, std::move(picture)});
}

void MediaTree::SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Binary mode with truncation: the file holds exactly these bytes, with no line-ending
    // conversion.
    std::ofstream out(Prepare(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Check(out.good(), path);
}

void MediaTree::SaveText(const std::string& path, const std::string& text)
{
    SaveBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace MediaGen
