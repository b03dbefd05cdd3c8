#include "app/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int IconSize = 32;

const char *const ThemeNames[ToolImageCount] = {
    "list-add",
    "list-remove",
    "media-playback-start",
    "media-playback-stop",
    "document-save-as",
    "document-save",
};

void drawArrow(QPainter &p, const QColor &colour)
{
    QPainterPath arrow;
    arrow.moveTo(4, 13);
    arrow.lineTo(18, 13);
    arrow.lineTo(18, 7);
    arrow.lineTo(28, 16);
    arrow.lineTo(18, 25);
    arrow.lineTo(18, 19);
    arrow.lineTo(4, 19);
    arrow.closeSubpath();
    p.fillPath(arrow, colour);
}

void drawLabel(QPainter &p, const QString &text, int top)
{
    QFont font = p.font();
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, top, IconSize, 9), Qt::AlignCenter, text);
}

} // namespace

QIcon FallbackToolIcon(int image)
{
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x2e, 0x8b, 0x57), red(0xc0, 0x39, 0x2b), blue(0x29, 0x6d, 0xc1);
    switch (image) {
    case 0: // Add
        p.fillRect(13, 5, 6, 22, green);
        p.fillRect(5, 13, 22, 6, green);
        break;
    case 1: // Delete
        p.fillRect(5, 13, 22, 6, red);
        break;
    case 2: { // Play
        QPainterPath triangle;
        triangle.moveTo(8, 5);
        triangle.lineTo(27, 16);
        triangle.lineTo(8, 27);
        triangle.closeSubpath();
        p.fillPath(triangle, blue);
        break;
    }
    case 3: // Stop
        p.fillRect(7, 7, 18, 18, blue);
        break;
    case 4: // AAC to MP3
        drawLabel(p, QStringLiteral("AAC"), 0);
        drawArrow(p, green);
        drawLabel(p, QStringLiteral("MP3"), 23);
        break;
    case 5: // MP3 to AAC
        drawLabel(p, QStringLiteral("MP3"), 0);
        drawArrow(p, blue);
        drawLabel(p, QStringLiteral("AAC"), 23);
        break;
    default:
        break;
    }
    p.end();
    return QIcon(pixmap);
}

QIcon ToolIcon(int image)
{
    if (image < 0 || image >= ToolImageCount)
        return QIcon();
    return QIcon::fromTheme(QLatin1String(ThemeNames[image]), FallbackToolIcon(image));
}

QIcon ProgramIcon()
{
    return FallbackToolIcon(2);
}
