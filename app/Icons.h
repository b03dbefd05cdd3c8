#pragma once

#include <QIcon>

// The six tool-bar images: Add, Delete, Play, Stop, AAC to MP3, MP3 to AAC.
inline constexpr int ToolImageCount = 6;

// Our own drawing of a tool-bar image. It is drawn as shapes at whatever size
// and pixel ratio it is shown, in the colours of the application's palette at
// that moment, so that it stays sharp at 2x and readable on dark palettes.
QIcon ToolIcon(int image);

// The mark of the playing row: the Play image in the palette's highlight,
// and in its highlighted text on a selected row, where the highlight is the
// background.
QIcon PlayingMarkIcon();

// The program's icon, drawn the same way (the installed one is an SVG file).
QIcon ProgramIcon();
