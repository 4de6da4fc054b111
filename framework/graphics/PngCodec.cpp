// PNG through libpng, from memory. Every picture comes out as B, G, R, A bytes per pixel, which
// is our ARGB layout: palettes and low depths are expanded, 16-bit channels reduced to 8 bits,
// grey turned to RGB, a missing alpha filled with 0xFF, and interlaced files read whole.
#include "framework/graphics/ImageLib.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace Zest::ImageLib {

namespace {

// The read position over the caller's bytes: pos counts bytes already handed to libpng and stays
// within bytes.size().
struct MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    // Subtracting pos first cannot wrap. A request past the end raises a library error, which
    // jumps back into Decode.
    if (input->bytes.size() - input->pos < length)
        png_error(png, "truncated");
    std::memcpy(out, input->bytes.data() + input->pos, length);
    input->pos += length;
}

// Every libpng error unwinds through longjmp to the setjmp in Decode or Encode, which then return
// false. The message is dropped.
[[noreturn]] void JumpOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// This must run after png_read_info and before any rows are read. png_read_update_info makes the
// row size reported afterwards reflect these transforms.
void SetTransformations(png_structp png, png_infop info)
{
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Decodes into *result; false on any library error. The error jump lands here, so every object
// that owns memory lives in the caller.
bool Decode(png_structp png, png_infop info, MemoryInput* input, std::unique_ptr<Image>* result,
            std::vector<png_bytep>* rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, input, ReadFromMemory);
    png_set_user_limits(png, kMaxDimension, kMaxDimension);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!SizeAccepted(width, height))
        return false;
    SetTransformations(png, info);
    // After the transforms each row should be exactly four bytes per pixel. Any other size is
    // refused rather than written into a row of the image.
    if (png_get_rowbytes(png, info) != width * 4)
        return false;
    *result = std::make_unique<Image>(static_cast<int>(width), static_cast<int>(height));
    // The row pointers point straight into the image's pixels, so libpng decodes in place.
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*rows)[y] = reinterpret_cast<png_bytep>((*result)->pixels.data() + static_cast<std::size_t>(y) * width);
    // With interlace handling set earlier, this single call assembles every pass of an interlaced
    // file.
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::unique_ptr<Image> ReadPng(std::span<const std::uint8_t> bytes)
{
    // Input shorter than the 8-byte signature, or not starting with it, is rejected before any
    // libpng object is created.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    MemoryInput input{bytes};
    std::unique_ptr<Image> image;
    std::vector<png_bytep> rows;
    const bool ok = info && Decode(png, info, &input, &image, &rows);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    // A jump after make_unique can leave a partly decoded image, so it is discarded on failure.
    if (!ok)
        image.reset();
    return image;
}

namespace {

bool Encode(png_structp png, png_infop info, FILE* file, const Image* image)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    // Declares 8 significant bits for red, green, blue and alpha, with the grey field 0.
    png_color_8 bits{8, 8, 8, 0, 8};
    png_set_sBIT(png, info, &bits);
    // Pixels sit in memory as B, G, R, A bytes, so bgr lets them be written as RGBA rows.
    png_set_bgr(png);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image->height; ++y) {
        auto row = reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(image->pixels.data()) +
                                               static_cast<std::size_t>(y) * image->width);
        png_write_rows(png, &row, 1);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool WritePNGImage(const std::string& fileName, const Image& image)
{
    // Refuses sizes that SizeAccepted rejects and pixel buffers shorter than width times height,
    // which the row loop would read past.
    if (!SizeAccepted(image.width, image.height) ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return false;
    FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && Encode(png, info, file, &image);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // The file is closed on every path once opened, and a failed close also counts as failure.
    return std::fclose(file) == 0 && ok;
}

}  // namespace Zest::ImageLib
