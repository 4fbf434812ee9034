/*
 * Writes the user's choices to QSettings and reads them back, checking each value before it is
 * used. The reading functions take the window's present values, or the printer itself, and leave
 * them standing wherever a kept value is missing or fails its check. Reader and writer of a
 * setting share one key, so a change to a key or to the form of a value has to suit both.
 * QSettings is opened by its default constructor, which finds its store by the application's
 * organization and name, so these must be set before the first call.
 */
#include "ui/widgets/KeptSettings.h"

#include "util/Format.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QVariant>

#include <cmath>
#include <exception>
#include <string>

namespace korsec::ui {

namespace {

const char* const MESH_SIZE_KEY = "MainWindow/MeshSize";
const char* const PM_STEPS_KEY = "GeneralSetting/PMSteps";
const char* const MM_STEPS_KEY = "GeneralSetting/MMSteps";
// %1 is the flag's number, counted from 1.
const char* const DISPLAY_KEY = "DisplaySetting/Flag%1";
const char* const PRINTER_KEY = "PrinterSetting/Printer";
const char* const PDF_FILE_KEY = "PrinterSetting/PdfFile";
const char* const PAPER_KEY = "PrinterSetting/Paper";
const char* const LANDSCAPE_KEY = "PrinterSetting/Landscape";
const char* const RESOLUTION_KEY = "PrinterSetting/Resolution";
// Both bounds are themselves accepted.
constexpr int LOWEST_DPI = 72, HIGHEST_DPI = 9600;

bool IsMeshSize(const QString& text)
{
    // StrToFloat throws on a text that is no number, which counts as a refusal. "0" and "-5"
    // convert but fail the test above 0, and isfinite keeps out infinity and NaN.
    try {
        const double h = StrToFloat(text.toStdString());
        return std::isfinite(h) && h > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// A text as the settings file holds it; a list or a number where a text
// belongs reads as no text.
QString Text(const QVariant& value)
{
    // The type is tested first because toString would also turn a number into text. A key that was
    // never set gives an invalid value and so an empty text.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// A switch as the settings file holds it: true or false, nothing else.
bool Switch(const QVariant& value, bool fallback)
{
    // Depending on the store, a switch comes back as a real bool or as the text "true" or "false",
    // so both are read. Anything else, such as "1", gives the fallback.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = Text(value).trimmed().toLower();
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return fallback;
}

// The paper of KEY ("A4", "Letter"); invalid for a key no paper has.
QPageSize PaperOf(const QString& key)
{
    for (int id = 0; id <= static_cast<int>(QPageSize::LastPageSize); ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        // Custom has no fixed size to restore, so it is passed over.
        if (size != QPageSize::Custom && QPageSize::key(size) == key)
            return QPageSize(size);
    }
    return QPageSize();
}

void RestorePrinterName(QPrinter& printer, const QSettings& settings)
{
    const QString name = Text(settings.value(PRINTER_KEY));
    // A kept printer that is still installed goes before the PDF file. Otherwise the PDF path is
    // tried, which may date from an earlier choice, as KeepPrinter leaves it in place when a real
    // printer is kept.
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name)) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
        return;
    }
    const QString pdf = Text(settings.value(PDF_FILE_KEY));
    const QFileInfo file(pdf);
    // The file need not exist yet, but its folder must, and the path may not be a folder itself.
    if (!pdf.isEmpty() && file.isAbsolute() && file.absoluteDir().exists() && !file.isDir())
        printer.setOutputFileName(pdf);
}

} // namespace

// "SectionModel|*.sec" keeps its folder under "LastFolder/SectionModel_sec".
QString LastFolderKey(const char* filter)
{
    // A whole run of other characters becomes one underscore, so "|*." turns into a single "_". A
    // filter of just "*.*" shrinks to "_", then to nothing, and is kept as "AnyFile".
    static const QRegularExpression notWord("[^A-Za-z0-9]+");
    QString name = QString(filter).replace(notWord, "_");
    while (name.startsWith('_'))
        name.remove(0, 1);
    while (name.endsWith('_'))
        name.chop(1);
    return "LastFolder/" + (name.isEmpty() ? QString("AnyFile") : name);
}

QString LastFolder(const char* filter)
{
    const QString folder = Text(QSettings().value(LastFolderKey(filter)));
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void KeepLastFolder(const char* filter, const QString& file)
{
    if (!file.isEmpty())
        QSettings().setValue(LastFolderKey(filter), QFileInfo(file).absolutePath());
}

QString KeptMeshSize(const QString& current)
{
    const QString text = Text(QSettings().value(MESH_SIZE_KEY));
    return IsMeshSize(text) ? text : current;
}

void KeepMeshSize(const QString& text)
{
    if (IsMeshSize(text))
        QSettings().setValue(MESH_SIZE_KEY, text);
}

GeneralSettingsForm KeptGeneralSettings(const GeneralSettingsForm& current)
{
    const QSettings settings;
    // With neither count kept there is nothing to check. With only one kept, the other reads as an
    // empty text and the pair goes through the check below, so a kept count is never mixed with
    // one from CURRENT.
    if (!settings.contains(PM_STEPS_KEY) && !settings.contains(MM_STEPS_KEY))
        return current;
    GeneralSettingsForm form;
    form.pmStepsText = Text(settings.value(PM_STEPS_KEY)).toStdString();
    form.mmStepsText = Text(settings.value(MM_STEPS_KEY)).toStdString();
    try {
        SectionModel scratch; // the counts are checked exactly as "Okay" checks them
        // Only whether this throws matters; the scratch model is thrown away and the caller
        // applies the returned form.
        ApplyGeneralSettings(scratch, form);
        return form;
    } catch (const std::exception&) {
        return current;
    }
}

void KeepGeneralSettings(const GeneralSettingsForm& form)
{
    QSettings settings;
    settings.setValue(PM_STEPS_KEY, QString::fromStdString(form.pmStepsText));
    settings.setValue(MM_STEPS_KEY, QString::fromStdString(form.mmStepsText));
}

DisplaySwitches KeptDisplaySwitches(const DisplaySwitches& current)
{
    const QSettings settings;
    DisplaySwitches switches = current;
    // Each switch falls back on its own, so one spoiled value does not cost the other five.
    for (size_t i = 0; i < switches.size(); ++i)
        switches[i] = Switch(settings.value(QString(DISPLAY_KEY).arg(i + 1)), current[i]);
    return switches;
}

void KeepDisplaySwitches(const DisplaySwitches& switches)
{
    QSettings settings;
    for (size_t i = 0; i < switches.size(); ++i)
        settings.setValue(QString(DISPLAY_KEY).arg(i + 1), switches[i]);
}

void RestoreKeptPrinter(QPrinter& printer)
{
    const QSettings settings;
    // The printer or PDF file is chosen first, so that resolution, paper and orientation are set
    // on the output that will be used.
    RestorePrinterName(printer, settings);
    bool isNumber = false;
    const int dpi = Text(settings.value(RESOLUTION_KEY)).toInt(&isNumber);
    // toInt gives 0 for a text that is no number, and isNumber tells the two apart. "71" is
    // refused and "72" taken.
    if (isNumber && dpi >= LOWEST_DPI && dpi <= HIGHEST_DPI)
        printer.setResolution(dpi);
    const QPageSize paper = PaperOf(Text(settings.value(PAPER_KEY)));
    if (paper.isValid())
        printer.setPageSize(paper);
    // The printer's present orientation is the fallback, so setting it below changes nothing when
    // no valid switch was kept.
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    printer.setPageOrientation(Switch(settings.value(LANDSCAPE_KEY), landscape) ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
}

void KeepPrinter(const QPrinter& printer)
{
    QSettings settings;
    const bool native = printer.outputFormat() == QPrinter::NativeFormat;
    // For a PDF the name is stored empty, which makes RestorePrinterName pass over the printer and
    // go on to the PDF path.
    settings.setValue(PRINTER_KEY, native ? printer.printerName() : QString());
    if (!native)
        settings.setValue(PDF_FILE_KEY, printer.outputFileName());
    settings.setValue(PAPER_KEY, printer.pageLayout().pageSize().key());
    settings.setValue(LANDSCAPE_KEY, printer.pageLayout().orientation() == QPageLayout::Landscape);
    // The number is stored as text because Text, which reads it back, takes nothing but strings.
    settings.setValue(RESOLUTION_KEY, QString::number(printer.resolution()));
}

} // namespace korsec::ui
