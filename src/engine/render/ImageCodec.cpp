#include "engine/render/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

#include "engine/system/Log.h"

// libpng and libjpeg report fatal errors by longjmp. The functions that call setjmp below
// (RunJpegDecode, RunPngEncode) hold no C++ objects of their own: everything that changes
// lives on the heap behind a pointer set before setjmp, and C++ work (allocation, callbacks)
// happens in helpers that are not inlined, so the jump never skips a destructor and no
// local is clobbered.

namespace engine {

namespace {

bool BadSize(int64_t width, int64_t height, int64_t maxPixels) {
    return width <= 0 || height <= 0 || width * height > maxPixels;
}

// ---- PNG encoding (low-level API, so rows can be streamed) ----

struct PngWriteState {
    std::vector<uint8_t> out;
    std::vector<Color32> row;
    std::string error;
    const std::function<void(int, Color32*)>* fillRow = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    bool written = true;
    try {
        state->out.insert(state->out.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        written = false;
    }
    if (!written)
        png_error(png, "out of memory");
}

void PngFlush(png_structp) {}

void PngWriteError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
    state->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

[[gnu::noinline]] void FillPngRow(PngWriteState* s, int y) {
    (*s->fillRow)(y, s->row.data());
}

bool RunPngEncode(PngWriteState* s, int width, int height) {
    s->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, s, PngWriteError, PngWarning);
    if (!s->png)
        return false;
    s->info = png_create_info_struct(s->png);
    if (!s->info) {
        png_destroy_write_struct(&s->png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(s->png))) {
        png_destroy_write_struct(&s->png, &s->info);
        return false;
    }
    png_set_write_fn(s->png, s, PngWrite, PngFlush);
    png_set_IHDR(s->png, s->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(s->png, 3);
    png_write_info(s->png, s->info);
    for (int y = 0; y < height; ++y) {
        FillPngRow(s, y);
        png_write_row(s->png, reinterpret_cast<png_const_bytep>(s->row.data()));
    }
    png_write_end(s->png, nullptr);
    png_destroy_write_struct(&s->png, &s->info);
    return true;
}

// ---- JPEG decoding ----

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Counts warnings (damaged data) without printing them.
void JpegQuiet(j_common_ptr info, int level) {
    if (level < 0)
        ++info->err->num_warnings;
}

struct JpegReadState {
    jpeg_decompress_struct info;
    JpegErrorManager error;
    std::vector<uint8_t> row;
    PixelImage image;
    bool created = false;
};

enum class JpegOutcome { Decoded, Fatal, Damaged, TooLarge, UnsupportedLayout };

[[gnu::noinline]] void PrepareJpegOutput(JpegReadState* s) {
    s->image.width = static_cast<int>(s->info.output_width);
    s->image.height = static_cast<int>(s->info.output_height);
    s->image.pixels.resize(static_cast<size_t>(s->image.width) * s->image.height);
    s->row.resize(static_cast<size_t>(s->image.width) * 3);
}

[[gnu::noinline]] void StoreJpegRow(JpegReadState* s, size_t y) {
    Color32* out = s->image.pixels.data() + y * static_cast<size_t>(s->image.width);
    const uint8_t* in = s->row.data();
    for (int x = 0; x < s->image.width; ++x)
        out[x] = Color32(in[x * 3], in[x * 3 + 1], in[x * 3 + 2], 255);
}

JpegOutcome RunJpegDecode(JpegReadState* s, const uint8_t* data, size_t size) {
    s->info.err = jpeg_std_error(&s->error.base);
    s->error.base.error_exit = JpegErrorExit;
    s->error.base.emit_message = JpegQuiet;
    s->error.message[0] = '\0';
    if (setjmp(s->error.jump)) {
        if (s->created)
            jpeg_destroy_decompress(&s->info);
        s->created = false;
        return JpegOutcome::Fatal;
    }
    jpeg_create_decompress(&s->info);
    s->created = true;
    jpeg_mem_src(&s->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&s->info, TRUE);
    if (BadSize(s->info.image_width, s->info.image_height, ImageCodec::MaxDecodePixels)) {
        jpeg_destroy_decompress(&s->info);
        s->created = false;
        return JpegOutcome::TooLarge;
    }
    s->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&s->info);
    if (s->info.output_components != 3) {
        jpeg_destroy_decompress(&s->info);
        s->created = false;
        return JpegOutcome::UnsupportedLayout;
    }
    PrepareJpegOutput(s);
    while (s->info.output_scanline < s->info.output_height) {
        JSAMPROW rows[1] = {s->row.data()};
        const size_t y = s->info.output_scanline;
        jpeg_read_scanlines(&s->info, rows, 1);
        StoreJpegRow(s, y);
    }
    jpeg_finish_decompress(&s->info);
    jpeg_destroy_decompress(&s->info);
    s->created = false;
    // Damaged data that libjpeg only warns about (a cut-off file) is refused as well.
    return s->error.base.num_warnings > 0 ? JpegOutcome::Damaged : JpegOutcome::Decoded;
}

}  // namespace

bool ImageCodec::IsPng(std::span<const uint8_t> bytes) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), signature, 8) == 0;
}

bool ImageCodec::IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

DecodedImage ImageCodec::DecodePng(std::span<const uint8_t> bytes) {
    DecodedImage result;
    if (!IsPng(bytes)) {
        result.error = "not a PNG image";
        return result;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        result.error = std::string("bad PNG data: ") + png.message;
        png_image_free(&png);
        return result;
    }
    if (BadSize(png.width, png.height, MaxDecodePixels)) {
        result.error = "PNG image of " + std::to_string(png.width) + " x " +
                       std::to_string(png.height) + " pixels is too large";
        png_image_free(&png);
        return result;
    }
    png.format = PNG_FORMAT_RGBA;
    PixelImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        result.error = std::string("bad PNG data: ") + png.message;
        png_image_free(&png);
        return result;
    }
    png_image_free(&png);
    result.image = std::move(image);
    return result;
}

DecodedImage ImageCodec::DecodeJpeg(std::span<const uint8_t> bytes) {
    DecodedImage result;
    if (!IsJpeg(bytes)) {
        result.error = "not a JPEG image";
        return result;
    }
    auto state = std::make_unique<JpegReadState>();
    switch (RunJpegDecode(state.get(), bytes.data(), bytes.size())) {
        case JpegOutcome::Decoded:
            result.image = std::move(state->image);
            break;
        case JpegOutcome::Fatal:
            result.error = std::string("bad JPEG data: ") + state->error.message;
            break;
        case JpegOutcome::Damaged:
            result.error = "bad JPEG data: the image is damaged or cut off";
            break;
        case JpegOutcome::TooLarge:
            result.error = "JPEG image of " + std::to_string(state->info.image_width) + " x " +
                           std::to_string(state->info.image_height) + " pixels is too large";
            break;
        case JpegOutcome::UnsupportedLayout:
            result.error = "JPEG image with an unsupported colour layout";
            break;
    }
    return result;
}

DecodedImage ImageCodec::Decode(std::span<const uint8_t> bytes) {
    if (IsPng(bytes))
        return DecodePng(bytes);
    if (IsJpeg(bytes))
        return DecodeJpeg(bytes);
    DecodedImage result;
    result.error = bytes.empty() ? "no image data" : "not a PNG or JPEG image";
    return result;
}

std::vector<uint8_t> ImageCodec::EncodePng(const PixelImage& image) {
    if (image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        Log::Error("PNG encoding: the pixel count does not match the image size");
        return {};
    }
    return EncodePng(image.width, image.height, [&](int y, Color32* row) {
        std::memcpy(row, image.pixels.data() + static_cast<size_t>(y) * image.width,
                    sizeof(Color32) * image.width);
    });
}

std::vector<uint8_t> ImageCodec::EncodePng(
    int width, int height, const std::function<void(int y, Color32* row)>& fillRow) {
    if (BadSize(width, height, MaxEncodePixels)) {
        Log::Error("PNG encoding: invalid image size " + std::to_string(width) + " x " +
                   std::to_string(height));
        return {};
    }
    auto state = std::make_unique<PngWriteState>();
    state->row.resize(static_cast<size_t>(width));
    state->fillRow = &fillRow;
    if (!RunPngEncode(state.get(), width, height)) {
        Log::Error("PNG encoding failed: " +
                   (state->error.empty() ? std::string("out of memory") : state->error));
        return {};
    }
    return std::move(state->out);
}

}  // namespace engine
