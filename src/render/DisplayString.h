#pragma once
// A name or report line of the core as Qt shows it: UTF-8 when it is, else
// read as Windows-1252 (util/DisplayText.h), so no byte is shown as garbage.
#include "util/DisplayText.h"

#include <QString>

#include <string>

namespace korsec::render {

inline QString DisplayString(const std::string& text)
{
    const std::string utf8 = ToUtf8Display(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace korsec::render
