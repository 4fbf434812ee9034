#pragma once
// Drawing helpers shared by every picture: text placed by its top-left
// corner as the program's canvases place it, and the fonts the pictures name.
#include <QFont>
#include <QPainter>
#include <QString>

namespace korsec::render {

// Maps the font names the pictures use ("Arial", "Courier New", "Comic Sans
// MS", "Tahoma") to installed fonts of the same metrics. Call once after the
// application object exists.
void InstallFontSubstitutes();

// A font by name, size in points and boldness.
QFont CanvasFont(const QString& family, int pointSize, bool bold = false);

// Writes text with its top-left corner at (x, y) in the font colour (black
// unless told), whatever colour the pen has.
void TextOut(QPainter& p, int x, int y, const QString& text, const QColor& colour = Qt::black);

// The main window's empty picture: white, with "KOR-Section", "by Vantor" and
// "HK-COP-2013" at the top left.
void DRAW_BLANK(QPainter& p, int width, int height);

} // namespace korsec::render
