#include "util/Errors.h"

namespace korsec {

std::string WithLine(const std::string& message, int line)
{
    if (line <= 0)
        return message;
    return message + " (line " + std::to_string(line) + ")";
}

ConversionError::ConversionError(const std::string& message, int line)
    : std::runtime_error(WithLine(message, line)), message_(message), line_(line)
{
}

} // namespace korsec
