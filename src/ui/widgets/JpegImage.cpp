#include "ui/widgets/JpegImage.h"

#include "util/Errors.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace korsec::ui {

namespace {

// libjpeg's default error handler exits the process; this one jumps back to
// the decoder with the reason kept, and treats corrupt-data warnings alike.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char reason[JMSG_LENGTH_MAX] = {};
};

void FailDecoding(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->reason);
    std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) // a warning: the data are corrupt, the picture would be partly grey
        FailDecoding(cinfo);
}

// Only plain C state lives between setjmp and longjmp; the picture is the
// caller's, written row by row.
bool DecodeInto(jpeg_decompress_struct& cinfo, ErrorManager& err, const QByteArray& data, QImage& out)
{
    if (setjmp(err.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray& data)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = FailDecoding;
    err.base.emit_message = OnMessage;
    QImage image;
    const bool ok = DecodeInto(cinfo, err, data, image);
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        throw FileError(std::string("The picture is not a readable JPEG: ") + err.reason);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace korsec::ui
