#include "cad/CadAutomation.h"

namespace korsec {

const char* const ACAD_APPLICATION_IID = "{1C9CCE52-F48B-42CC-877B-F74905EC7DBC}";

std::string NoCadApplicationMessage(const std::string& progId)
{
    return "No CAD application is running (" + progId + "): there is no automation server on this system.";
}

std::unique_ptr<CadApplication> NoCadAutomation::GetActiveApplication(const std::string& progId)
{
    throw CadError(NoCadApplicationMessage(progId));
}

} // namespace korsec
