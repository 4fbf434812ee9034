#include "builders/BuilderControls.h"

#include "model/SectionLimits.h"
#include "util/Errors.h"
#include "util/Format.h"

namespace korsec {

StripPanel StripPanelOf(int k, double step, double shift, int height)
{
    return {RoundHalfEvenInt(step * k + shift), 0, RoundHalfEvenInt(step * (k + 1) + shift), height};
}

int ControlNumber(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    int n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        n = n * 10 + (name[i] - '0');
    }
    if (name[prefix.size()] == '0')
        return 0; // "Edit07" is no control name
    return n;
}

double ReadDiameter(const std::string& text, const std::string& caption)
{
    const double v = StrToFloat(text);
    if (v < 0)
        throw InputError("\"" + caption + "\" is a length and cannot be negative; it is " + Trim(text) + ".");
    return v;
}

double ReadLength(const std::string& text, const std::string& caption)
{
    const double v = ReadDiameter(text, caption);
    if (v > MAX_COORDINATE)
        throw InputError("\"" + caption + "\" is a length of at most " + LengthText(MAX_COORDINATE) +
                         " mm (the largest coordinate a section file keeps); it is " + Trim(text) + ".");
    return v;
}

void CheckBarDiameter(double dia, const std::string& subject)
{
    if (const std::string why = BarDiameterFault(dia); !why.empty())
        throw InputError(subject + " " + why + ".");
}

} // namespace korsec
