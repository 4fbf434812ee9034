#pragma once
// The CAD application as the import drives it through its automation
// interface: exactly the operations the import uses, nothing more. A real
// automation server implements it on platforms that have one; tests script
// a fake; elsewhere NoCadAutomation reports that no application is running.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace korsec {

// A failed automation call; the text is the message the user is shown.
class CadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A late-bound property value: nothing, a whole number, a real, a text or
// an array of reals.
using CadValue = std::variant<std::monostate, std::int32_t, double, std::string, std::vector<double>>;

// The running application's active document, its named selection sets, the
// set the import adds, and the objects picked into it. Every call may throw
// CadError.
class CadApplication {
  public:
    virtual ~CadApplication() = default;

    // The active document's collection of named selection sets.
    virtual int SelectionSetCount() = 0;
    // "Delete" on the collection's item by index.
    virtual void DeleteSelectionSet(int index) = 0;
    // Adds a set by name; the calls below work on it.
    virtual void AddSelectionSet(const std::string& name) = 0;
    // "clear" on the added set.
    virtual void ClearSelection() = 0;
    // The prompt operation of the document's utility object.
    virtual void Prompt(const std::string& text) = 0;
    // "SelectOnScreen": the user picks objects in the application.
    virtual void SelectOnScreen() = 0;
    // "count" of the added set.
    virtual int SelectedCount() = 0;
    // A property by name ("objectname", "LAYER", "Coordinates", "Center",
    // "Diameter") of the object "item"(index) of the added set.
    virtual CadValue ObjectProperty(std::int32_t index, const std::string& name) = 0;
};

// Reaches the application registered under a ProgID and asks it for its
// application interface. Throws CadError when there is none.
class CadAutomation {
  public:
    virtual ~CadAutomation() = default;
    virtual std::unique_ptr<CadApplication> GetActiveApplication(const std::string& progId) = 0;
};

// The identifier of the application interface the import asks for.
extern const char* const ACAD_APPLICATION_IID; // "{1C9CCE52-F48B-42CC-877B-F74905EC7DBC}"

// Where no automation server exists: every connection fails with
// NO_CAD_APPLICATION_MESSAGE.
class NoCadAutomation : public CadAutomation {
  public:
    std::unique_ptr<CadApplication> GetActiveApplication(const std::string& progId) override;
};

// "No CAD application is running (%s): there is no automation server on this system."
std::string NoCadApplicationMessage(const std::string& progId);

} // namespace korsec
