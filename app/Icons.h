#pragma once

#include <QIcon>

// The six tool-bar images: Add, Delete, Play, Stop, AAC to MP3, MP3 to AAC.
inline constexpr int ToolImageCount = 6;

// The desktop theme's icon for a tool-bar image, or our own drawing of it
// when the theme has none.
QIcon ToolIcon(int image);

// Our own drawing, used as the fallback and as the program icon.
QIcon FallbackToolIcon(int image);
QIcon ProgramIcon();
