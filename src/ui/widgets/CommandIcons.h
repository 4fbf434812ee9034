#pragma once
// The pictures of the toolbar buttons and menu items, one per command.
// The file and view commands every desktop program has (new, open, save,
// print, zoom, fit, redraw) take the platform's icon theme where it has them;
// the program's own commands, and the standard ones on a platform without a
// theme, are pictograms drawn here with QPainter at whatever size and pixel
// ratio the icon is asked for, so they stay crisp at 200 % scaling.
#include <QIcon>
#include <QRectF>

#include <vector>

class QPainter;

namespace korsec::ui {

constexpr int ICON_SIZE = 20;

enum class Pictogram {
    NewSection,
    OpenSection,
    SaveSection,
    XtractExport,
    CompositeSection,
    GeneralSetting,
    Material,
    PrinterSetting,
    MoveView,
    Fit,
    ZoomIn,
    ZoomOut,
    Redraw,
    DisplaySetting,
    TypicalSection,
    SteelSection,
    Mesh,
    DeleteSection,
    DeleteSteelSection,
    DeleteMesh,
    ImportFromCad,
    ExportDxf,
    ImportDxf,
    PMAnalysis,
    MPhi,
    Surface,
    Loading,
    Tables,
    SelectRebars,
    AddRebar,
    AddRebarsAlongLine,
    AssignDiameter,
    DeleteRebars,
    MoveRebars,
    AlignX,
    AlignY,
    AlignDirection,
};

// Every pictogram, in the order above.
const std::vector<Pictogram>& AllPictograms();

// The freedesktop icon-theme name of the command ("document-save"), or
// nullptr for a command of this program's own.
const char* ThemeName(Pictogram picture);

// The theme's icon where the platform has one, else the drawn pictogram.
QIcon CommandIcon(Pictogram picture);
// The drawn pictogram alone, whatever the theme has.
QIcon DrawnIcon(Pictogram picture);
// Draws the pictogram into BOX (square), as the icons do.
void PaintPictogram(QPainter& p, Pictogram picture, const QRectF& box);

} // namespace korsec::ui
