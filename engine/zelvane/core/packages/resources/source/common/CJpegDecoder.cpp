#include "core/CJpegDecoder.h"

#include "core/ImageUtil.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>

// After jpeglib.h, which it needs.
#include <jerror.h>

namespace
{
// Progressive files may hold any number of scans, each a pass over the whole image; real files
// have a few dozen at most, so more than this is treated as hostile and rejected.
const int kMaxScans = 500;

// The standard error manager plus the jump back into the decode.
struct SJpegError
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// Everything a decode creates, kept outside the function that sets the long-jump target so that
// it stays valid after libjpeg jumps back.
struct SJpegDecode
{
    jpeg_decompress_struct info;
    SJpegError error;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    const unsigned char* data = nullptr;
    unsigned int size = 0;
    unsigned char* pixels = nullptr;
    unsigned int width = 0;
    unsigned int height = 0;
    CImage::EDataPixelFormat format = CImage::RGB888;
};

// An end-of-image marker, offered when the data ran out.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void* AllocJpeg(unsigned long long size)
{
    if (size == 0 || size > SIZE_MAX)
    {
        return nullptr;
    }
    return zvMalloc(static_cast<unsigned long>(size));
}

// libjpeg's warnings (a file cut short, damaged data it can skip) go to the log instead of stderr.
void zv_output_message(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, message);
    ZV_LOG_WARNING("image", "JPEG: %s", message);
}

// A fatal libjpeg error is logged, then the decode resumes at its setjmp and fails.
void zv_error_exit(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, message);
    ZV_LOG_ERROR("image", "Unable to decode JPEG: %s", message);
    longjmp(reinterpret_cast<SJpegError*>(info->err)->jump, 1);
}

void LimitScans(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
    {
        ZV_LOG_ERROR("image", "Unable to decode JPEG: more than %d scans", kMaxScans);
        longjmp(reinterpret_cast<SJpegError*>(info->err)->jump, 1);
    }
}

void init_source(j_decompress_ptr info)
{
    (void)info;
}

// Called only when the data ran out: warns and finishes the image with an end-of-image marker.
boolean fill_input_buffer(j_decompress_ptr info)
{
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = sizeof(kEndOfImage);
    return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count)
{
    if (count <= 0)
    {
        return;
    }
    jpeg_source_mgr* source = info->src;
    if (static_cast<unsigned long>(count) > source->bytes_in_buffer)
    {
        fill_input_buffer(info);
        return;
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void term_source(j_decompress_ptr info)
{
    (void)info;
}

// Reads the image into state; false when it is rejected. libjpeg errors jump back here and also
// give false; the caller destroys the decompressor.
bool ReadJpeg(SJpegDecode& state)
{
    jpeg_decompress_struct* info = &state.info;
    if (setjmp(state.error.jump))
    {
        return false;
    }
    jpeg_create_decompress(info);
    state.source.next_input_byte = state.data;
    state.source.bytes_in_buffer = state.size;
    state.source.init_source = init_source;
    state.source.fill_input_buffer = fill_input_buffer;
    state.source.skip_input_data = skip_input_data;
    state.source.resync_to_restart = jpeg_resync_to_restart;
    state.source.term_source = term_source;
    info->src = &state.source;
    state.progress.progress_monitor = LimitScans;
    info->progress = &state.progress;

    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
    {
        ZV_LOG_ERROR("image", "Unable to decode JPEG!");
        return false;
    }
    const unsigned int limit = ImageUtil::GetMaxImageSize();
    if (info->image_width == 0 || info->image_height == 0 || info->image_width > limit ||
        info->image_height > limit)
    {
        ZV_LOG_ERROR("image", "Unable to decode JPEG: %ux%u is outside 1 to %u pixels a side",
                     static_cast<unsigned int>(info->image_width), static_cast<unsigned int>(info->image_height),
                     limit);
        return false;
    }
    // Only greyscale and colour output; CMYK files cannot become RGB here and fail in start.
    const bool grey = info->jpeg_color_space == JCS_GRAYSCALE;
    info->out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    if (!jpeg_start_decompress(info))
    {
        ZV_LOG_ERROR("image", "Unable to decode JPEG!");
        return false;
    }
    const unsigned int components = grey ? 1 : 3;
    if (info->output_components != static_cast<int>(components) || info->output_width == 0 ||
        info->output_height == 0 || info->output_width > limit || info->output_height > limit)
    {
        ZV_LOG_ERROR("image", "Unable to decode JPEG: unexpected output of %d components, %ux%u",
                     info->output_components, static_cast<unsigned int>(info->output_width),
                     static_cast<unsigned int>(info->output_height));
        return false;
    }
    const unsigned long long rowBytes = static_cast<unsigned long long>(info->output_width) * components;
    state.pixels = static_cast<unsigned char*>(AllocJpeg(rowBytes * info->output_height));
    if (state.pixels == nullptr)
    {
        ZV_LOG_ERROR("image", "Unable to decode JPEG: out of memory for %ux%u pixels",
                     static_cast<unsigned int>(info->output_width), static_cast<unsigned int>(info->output_height));
        return false;
    }
    while (info->output_scanline < info->output_height)
    {
        JSAMPROW row = state.pixels + rowBytes * info->output_scanline;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
        {
            ZV_LOG_ERROR("image", "Unable to decode JPEG!");
            return false;
        }
    }
    jpeg_finish_decompress(info);
    state.width = info->output_width;
    state.height = info->output_height;
    state.format = grey ? CImage::GREY_SCALE8 : CImage::RGB888;
    return true;
}

// Decodes a JPEG held in memory; a default image on any failure.
CImage decode_jpeg(const unsigned char* data, unsigned int size)
{
    if (!CJpegDecoder::IsValid(data, size))
    {
        ZV_LOG_ERROR("image", "Unable to decode image, error: not a JPEG!");
        return CImage();
    }
    SJpegDecode state;
    zvMemSet(&state.info, 0, sizeof(state.info));
    zvMemSet(&state.source, 0, sizeof(state.source));
    zvMemSet(&state.progress, 0, sizeof(state.progress));
    state.data = data;
    state.size = size;
    state.info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = zv_error_exit;
    state.error.manager.output_message = zv_output_message;
    const bool read = ReadJpeg(state);
    jpeg_destroy_decompress(&state.info);
    if (!read)
    {
        zvFree(state.pixels);
        return CImage();
    }
    return CImage(state.pixels, state.width, state.height, state.format);
}
} // namespace

CImage CJpegDecoder::Decode(const unsigned char* data, unsigned int size)
{
    return decode_jpeg(data, size);
}

bool CJpegDecoder::IsValid(const unsigned char* data, unsigned int size)
{
    return data != nullptr && size > 1 && data[0] == 0xFF && data[1] == 0xD8;
}
