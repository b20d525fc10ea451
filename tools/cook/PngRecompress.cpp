/*
 * Decodes a whole PNG into memory with libpng and encodes it again into a second file.
 * RecompressPng owns both FILE handles and turns the outcome into exceptions; Recompress does the
 * libpng work between them and reports which side failed, with libpng's message left in a shared
 * Failure. The source is read to its end before writing begins, and the reader must outlive the
 * writing because the writer uses its rows.
 */
#include "tools/cook/PngRecompress.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace larkspur::cook {

namespace {

// libpng reports errors by longjmp: nothing with a destructor lives between setjmp and the calls
// that may jump, and the message is kept in a plain buffer.
struct Failure {
    char message[256] = "";
};

// libpng requires that an error handler does not return, so this ends in a jump to the setjmp last
// made on the same png struct. The text is copied first, cut to 255 characters if longer.
void OnError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

enum class Failed { Nothing, Reading, Writing };

Failed Recompress(FILE* in, FILE* out, Failure& failure) {
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    png_infop readInfo = reader ? png_create_info_struct(reader) : nullptr;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    png_infop writeInfo = writer ? png_create_info_struct(writer) : nullptr;
    Failed result = Failed::Nothing;
    // An info struct is only created when its png struct exists, so these two tests cover all four
    // allocations.
    if (!readInfo || !writeInfo) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        result = Failed::Reading;
    } else if (setjmp(png_jmpbuf(reader)) != 0) {
        result = Failed::Reading;
    } else {
        png_init_io(reader, in);
        png_read_png(reader, readInfo, PNG_TRANSFORM_IDENTITY, nullptr);
        png_uint_32 width = 0, height = 0;
        int depth = 0, colorType = 0, interlace = 0, compression = 0, filter = 0;
        png_get_IHDR(reader, readInfo, &width, &height, &depth, &colorType, &interlace, &compression, &filter);
        png_bytepp rows = png_get_rows(reader, readInfo);
        // The writer has its own jump target, so an error such as a full disk reports Writing,
        // while a reader error still lands above and reports Reading.
        if (setjmp(png_jmpbuf(writer)) != 0) {
            result = Failed::Writing;
        } else {
            png_init_io(writer, out);
            // png_read_png has already merged the passes of an interlaced source into full rows,
            // so they can be stored without interlacing.
            png_set_IHDR(writer, writeInfo, width, height, depth, colorType, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_colorp palette = nullptr;
            int colours = 0;
            if (png_get_PLTE(reader, readInfo, &palette, &colours) != 0)
                png_set_PLTE(writer, writeInfo, palette, colours);
            png_bytep alphas = nullptr;
            int transparent = 0;
            png_color_16p key = nullptr;
            if (png_get_tRNS(reader, readInfo, &alphas, &transparent, &key) != 0)
                png_set_tRNS(writer, writeInfo, alphas, transparent, key);
            png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
            png_set_compression_level(writer, 9);
            png_set_rows(writer, writeInfo, rows);
            png_write_png(writer, writeInfo, PNG_TRANSFORM_IDENTITY, nullptr);
        }
    }
    // Success and both kinds of jump meet here. The rows belong to readInfo and go with the
    // reader.
    png_destroy_write_struct(writer ? &writer : nullptr, writeInfo ? &writeInfo : nullptr);
    png_destroy_read_struct(reader ? &reader : nullptr, readInfo ? &readInfo : nullptr, nullptr);
    return result;
}

}  // namespace

void RecompressPng(const std::filesystem::path& from, const std::filesystem::path& to) {
    FILE* in = std::fopen(from.string().c_str(), "rb");
    if (!in) throw std::runtime_error(from.generic_string() + ": cannot be opened");
    FILE* out = std::fopen(to.string().c_str(), "wb");
    if (!out) {
        std::fclose(in);
        throw std::runtime_error(to.generic_string() + ": cannot be created");
    }
    Failure failure;
    Failed failed = Recompress(in, out, failure);
    std::fclose(in);
    // Closing flushes stdio's buffer, so a full disk may first show here; a failure found earlier
    // is kept.
    if (std::fclose(out) != 0 && failed == Failed::Nothing) failed = Failed::Writing;
    if (failed == Failed::Nothing) return;
    const std::string detail = failure.message[0] ? std::string(" (") + failure.message + ")" : std::string();
    if (failed == Failed::Reading)
        throw std::runtime_error(from.generic_string() + ": cannot be read as a PNG" + detail);
    throw std::runtime_error(to.generic_string() + ": cannot be written" + detail);
}

}  // namespace larkspur::cook
