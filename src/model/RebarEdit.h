#pragma once
// Editing the reinforcing bars by hand: adding and deleting single bars,
// deleting the selection, aligning it, and the commands of the three rebar
// dialogs. These change only BARS, NBAR and the selection; the fibers stay as
// they are until the next meshing.
//
// The selection holds at most SEL_BARS_CAPACITY (10000) bars. AddSelectedBars
// stops there and says so once; every reader below refuses a count outside
// 0 ... SEL_BARS_CAPACITY or an entry that names no bar (InputError) before it
// changes anything, so nothing is read or written past either list.
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <string>
#include <vector>

namespace korsec {

// Appends a bar at (PX, PY) of diameter DB (mm), its other fields zero.
void ADD_SINGLE_REBAR(SectionModel& m, double PX, double PY, double DB);

// Removes the first bar lying exactly at (PX, PY): the last bar is copied over
// it and the list shrinks by one. Returns false (and changes nothing) when no
// bar lies there.
bool DELETE_SINGLE_BAR(SectionModel& m, double PX, double PY);

// Removes every selected bar by its position, taken before any is removed,
// and empties the selection.
void DELETE_REBARS(SectionModel& m);

// The selected bar indices in selection order, each checked to name a bar.
std::vector<int> SelectedBars(const SectionModel& m);

// Appends bars to the selection in the order given, skipping those already
// selected. When the selection is full the rest are left out and the notifier
// is told once: "At most 10000 rebars can be selected; the others are not
// selected." Returns how many were added.
int AddSelectedBars(SectionModel& m, const std::vector<int>& bars, Notifier& notifier);

// The three alignments; each does nothing and returns false when too few bars
// are selected (one for X and Y, three along the direction), and otherwise
// empties the selection and returns true.
bool AlignRebarsAlongX(SectionModel& m);
bool AlignRebarsAlongY(SectionModel& m);
bool AlignRebarsAlongDir(SectionModel& m);

// What a dialog command did: whether bars changed (redraw) and whether the
// dialog closes.
struct RebarCommandResult {
    bool changed = false;
    bool close = false;
};

// "Assign Rebar Diameter": the edit as it stands.
struct AssignRebarDiameterForm {
    std::string Edit1; // "Rebar Diameter (mm)"
};

// On showing: the first selected bar's diameter, "%0.2F"; with nothing
// selected the edit keeps its text.
void AssignRebarDiameterShow(const SectionModel& m, AssignRebarDiameterForm& form);
// "Assign": every selected bar takes the diameter; the selection empties and
// the dialog closes.
RebarCommandResult AssignRebarDiameterAssign(SectionModel& m, const AssignRebarDiameterForm& form, Notifier& notifier);

// "Move Rebars".
struct MoveRebarsForm {
    std::string Edit1 = "0", Edit2 = "0"; // offset X, Y (mm)
    std::string Edit3 = "0", Edit4 = "0"; // target X, Y (mm)
    std::string Edit5 = "0", Edit6 = "0"; // first selected bar, shown only
};

// On showing: Edit5 and Edit6 show the first selected bar, "%0.3F"; with
// nothing selected they keep their texts.
void MoveRebarsShow(const SectionModel& m, MoveRebarsForm& form);
RebarCommandResult MoveRebarsMove(SectionModel& m, const MoveRebarsForm& form, Notifier& notifier);
RebarCommandResult MoveRebarsReplicate(SectionModel& m, const MoveRebarsForm& form, Notifier& notifier);
RebarCommandResult MoveRebarsMoveToX(SectionModel& m, const MoveRebarsForm& form, Notifier& notifier);
RebarCommandResult MoveRebarsMoveToY(SectionModel& m, const MoveRebarsForm& form, Notifier& notifier);

// "Add Rebar From Start Point to End Point".
struct AddRebarAlongLineForm {
    std::string Edit1 = "3";  // "Number of New Rebars"
    std::string Edit2 = "20"; // "Rebar Diameter(mm)"
};

// "Add Rebar": with exactly two bars selected, appends Edit1 bars of
// diameter Edit2 evenly spaced between them and empties the selection. The
// dialog closes in every case once both edits have converted.
RebarCommandResult AddRebarAlongLineAdd(SectionModel& m, const AddRebarAlongLineForm& form, Notifier& notifier);

} // namespace korsec
