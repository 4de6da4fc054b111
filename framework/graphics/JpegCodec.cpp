// JPEG through libjpeg, from memory. Greyscale pictures are expanded to RGB by the library.
#include "framework/graphics/ImageLib.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace Zest::ImageLib {

namespace {

// The error manager is the first member, so the jpeg_error_mgr pointer that libjpeg hands back in
// info->err can be cast to the whole struct to reach the jump buffer.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires error_exit not to return; this jumps back to the setjmp in Decode or Encode.
[[noreturn]] void JumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Warnings and trace messages are dropped instead of printed.
void IgnoreMessage(j_common_ptr, int) {}

void InstallErrors(ErrorJump& errors)
{
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOnError;
    errors.manager.emit_message = IgnoreMessage;
}

// The error jump lands in these functions, so every object that owns memory lives in the caller.
bool Decode(jpeg_decompress_struct* info, ErrorJump* errors, std::span<const std::uint8_t> bytes,
            std::unique_ptr<Image>* result, std::vector<JSAMPLE>* scratch)
{
    // setjmp returns nonzero when an error jumps back here; the caller then destroys the struct.
    if (setjmp(errors->jump))
        return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    // The size is checked from the header, before jpeg_start_decompress allocates anything for the
    // picture.
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK || !SizeAccepted(info->image_width, info->image_height))
        return false;
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    // Anything that does not come out as three components per pixel is refused.
    if (info->output_components != 3)
        return false;
    *result = std::make_unique<Image>(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
    std::vector<JSAMPLE>& row = *scratch;
    row.resize(static_cast<std::size_t>(info->output_width) * 3);
    while (info->output_scanline < info->output_height) {
        // output_scanline is the index of the row that the next read fills.
        std::uint32_t* out = (*result)->pixels.data() + static_cast<std::size_t>(info->output_scanline) * info->output_width;
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(info, rows, 1) != 1)
            return false;
        for (std::size_t x = 0; x < info->output_width; ++x)
            out[x] = 0xFF000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(info);
    return true;
}

bool Encode(jpeg_compress_struct* info, ErrorJump* errors, FILE* file, const Image* image,
            std::vector<JSAMPLE>* scratch)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_create_compress(info);
    info->image_width = static_cast<JDIMENSION>(image->width);
    info->image_height = static_cast<JDIMENSION>(image->height);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    // The TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(info, 80, TRUE);
    jpeg_stdio_dest(info, file);
    jpeg_start_compress(info, TRUE);
    std::vector<JSAMPLE>& row = *scratch;
    row.resize(static_cast<std::size_t>(image->width) * 3);
    for (int y = 0; y < image->height; ++y) {
        const std::uint32_t* in = image->pixels.data() + static_cast<std::size_t>(y) * image->width;
        for (int x = 0; x < image->width; ++x) {
            // Each cast keeps the low byte: for 0x80123456 the row gets 0x12, 0x34, 0x56, and the
            // alpha 0x80 is lost.
            row[static_cast<std::size_t>(x) * 3] = static_cast<JSAMPLE>(in[x] >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(in[x] >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(in[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(info, rows, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}  // namespace

std::unique_ptr<Image> ReadJpeg(std::span<const std::uint8_t> bytes)
{
    // Only data that starts with the JPEG start-of-image marker FF D8 reaches libjpeg; anything
    // else returns none at once.
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return nullptr;
    jpeg_decompress_struct info{};
    ErrorJump errors;
    InstallErrors(errors);
    // err must be set before jpeg_create_decompress, which reports through it.
    info.err = &errors.manager;
    std::unique_ptr<Image> image;
    std::vector<JSAMPLE> scratch;
    const bool ok = Decode(&info, &errors, bytes, &image, &scratch);
    // Runs on success and failure alike, freeing what libjpeg allocated.
    jpeg_destroy_decompress(&info);
    if (!ok)
        image.reset();
    return image;
}

bool WriteJPEGImage(const std::string& fileName, const Image& image)
{
    // The pixel vector must hold width x height values before Encode reads them.
    if (!SizeAccepted(image.width, image.height) ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return false;
    FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    ErrorJump errors;
    InstallErrors(errors);
    info.err = &errors.manager;
    std::vector<JSAMPLE> scratch;
    const bool ok = Encode(&info, &errors, file, &image, &scratch);
    jpeg_destroy_compress(&info);
    // A failed close counts as failure even after a clean encode; the file stays on disk either
    // way.
    return std::fclose(file) == 0 && ok;
}

}  // namespace Zest::ImageLib
