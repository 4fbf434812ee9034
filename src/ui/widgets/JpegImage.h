#pragma once
// Decodes a JPEG picture with libjpeg. The splash window's picture is a JPEG.
#include <QByteArray>
#include <QImage>

namespace korsec::ui {

// The picture as 32-bit RGB. Throws FileError("The picture is not a readable
// JPEG: " + libjpeg's reason) for data libjpeg refuses or reports as corrupt
// (a truncated file, bad Huffman codes), never a half-grey picture.
QImage DecodeJpeg(const QByteArray& data);

} // namespace korsec::ui
