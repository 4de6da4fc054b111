/*
 * Backs Picture with a Cairo ARGB32 image surface and reads its pixels back for the file encoders.
 * Cairo keeps colour premultiplied by alpha in native 32-bit words, so each read flushes pending
 * drawing and then divides the colour channels by alpha. StraightRgba packs the results as RGBA
 * bytes, which WritePng and WriteJpeg pass to libpng and libjpeg one row at a time. Files are held
 * in a unique_ptr with FileCloser, so they close on every return path.
 */
#include "Picture.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>

namespace MediaGen {

namespace {

uint8_t Unpremultiply(uint32_t channel, uint32_t alpha)
{
    // Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64)
    // / 128 = 128. Alpha 0 gives 0, since a fully transparent pixel carries no colour.
    return alpha == 0 ? 0 : static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
}

// One pixel of a flushed surface, unpremultiplied.
uint32_t RawToStraight(cairo_surface_t* surface, int x, int y)
{
    // Rows are stride bytes apart, and the stride can be more than width x 4, so the row start
    // comes from the stride.
    const uint8_t* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // Each pixel is one native-endian word with alpha in the top byte, so the channels are taken
    // with shifts rather than byte offsets.
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    const uint32_t a = p >> 24;
    return (a << 24) | (uint32_t(Unpremultiply((p >> 16) & 0xFF, a)) << 16) |
           (uint32_t(Unpremultiply((p >> 8) & 0xFF, a)) << 8) | Unpremultiply(p & 0xFF, a);
}

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};

}  // namespace

Picture::Picture(int width_, int height_)
    : width(width_), height(height_),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr(cairo_create(surface.get()))
{
}

uint32_t Picture::PixelArgb(int x, int y) const
{
    // Flushing makes drawing done through the context visible in the surface data before it is
    // read.
    cairo_surface_flush(surface.get());
    return RawToStraight(surface.get(), x, y);
}

std::vector<uint8_t> Picture::StraightRgba() const
{
    cairo_surface_flush(surface.get());
    // Four bytes per pixel in R, G, B, A order, with rows packed with no padding.
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = RawToStraight(surface.get(), x, y);
            out[i++] = (p >> 16) & 0xFF;
            out[i++] = (p >> 8) & 0xFF;
            out[i++] = p & 0xFF;
            out[i++] = p >> 24;
        }
    }
    return out;
}

bool Picture::WritePng(const std::string& path) const
{
    std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by longjmp back to this setjmp; a failed create and a later write
    // error both end up here and return false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const std::vector<uint8_t> rgba = StraightRgba();
    png_init_io(png, file.get());
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba.data() + static_cast<size_t>(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Picture::WriteJpeg(const std::string& path, int quality) const
{
    std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // With the standard error manager, a fatal libjpeg error ends through its default exit handler
    // rather than returning here, so false comes only from a failed open.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.get());
    cinfo.image_width = width;
    cinfo.image_height = height;
    // libjpeg receives three-component RGB. The loop below copies only R, G and B, so fully
    // transparent pixels, which unpremultiply to 0, come out black.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to the baseline JPEG range.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::vector<uint8_t> rgba = StraightRgba();
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            row[x * 3] = src[x * 4];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace MediaGen
