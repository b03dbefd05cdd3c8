/*
 * Draws the program's icons from vector shapes instead of loading image files. The three functions
 * at the end wrap an image number in an icon engine and hand it to a QIcon. When Qt needs the icon
 * at some size and mode, the engine's paint maps the 32-unit grid onto the target, picks colours
 * from the application's palette and lets drawImage choose the shapes. The image number is the
 * engine's whole state, so nothing is cached here.
 */
#include "app/Icons.h"

#include <QFont>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

// Shapes are laid out on a 32 by 32 grid and scaled to the target.
constexpr qreal Grid = 32.0;
// One past the last tool image, so ToolIcon's range check refuses it. It must also stay clear of
// the numbers 0 to 5 in drawImage, whose case labels have to differ.
constexpr int ProgramImage = ToolImageCount;
// Must stay the number of the triangle's case in drawImage.
constexpr int PlayImage = 2;

struct Colours {
    QColor ink;      // lines and letters
    QColor accent;   // what the button does
};

// The palette is read at each call, so a changed colour scheme shows at the next painting.
// Disabled and Selected give ink and accent one colour; the other modes keep them apart.
Colours coloursFor(QIcon::Mode mode)
{
    const QPalette palette = QGuiApplication::palette();
    if (mode == QIcon::Disabled)
        return {palette.color(QPalette::Disabled, QPalette::WindowText),
                palette.color(QPalette::Disabled, QPalette::WindowText)};
    if (mode == QIcon::Selected)
        return {palette.color(QPalette::HighlightedText), palette.color(QPalette::HighlightedText)};
    return {palette.color(QPalette::Active, QPalette::WindowText), palette.color(QPalette::Active, QPalette::Highlight)};
}

QPainterPath roundedBar(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), 1.5, 1.5);
    return path;
}

// The text needs visible glyphs, because the scale divides by the size of its outline. An outline
// of 24 by 7.5 gives min(1.25, 1.2) = 1.2 and fills 28.8 by 9.
void drawLabel(QPainter &p, const QString &text, qreal top, const QColor &colour)
{
    QFont font = QGuiApplication::font();
    font.setBold(true);
    font.setPixelSize(10);
    font.setLetterSpacing(QFont::PercentageSpacing, 95);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Fit the word into a 30 by 9 box, centred.
    const QRectF bounds = path.boundingRect();
    const qreal scale = qMin(30.0 / bounds.width(), 9.0 / bounds.height());
    QTransform t;
    // QTransform applies the last call first: the word's centre goes to the origin, is scaled
    // there, then moves to the middle of its box.
    t.translate(Grid / 2, top + 4.5);
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    p.fillPath(t.map(path), colour);
}

// Spans 11.5 to 21 downwards, which keeps it between the labels at 1 to 10 and 23 to 32.
void drawDownArrow(QPainter &p, const QColor &colour)
{
    QPainterPath arrow;
    arrow.moveTo(13.5, 11.5);
    arrow.lineTo(18.5, 11.5);
    arrow.lineTo(18.5, 15);
    arrow.lineTo(23, 15);
    arrow.lineTo(16, 21);
    arrow.lineTo(9, 15);
    arrow.lineTo(13.5, 15);
    arrow.closeSubpath();
    p.fillPath(arrow, colour);
}

void drawQuaver(QPainter &p, const QColor &colour)
{
    QPainterPath note;
    note.addEllipse(QPointF(12, 23), 5, 3.8);
    note.addRect(15.5, 6, 2, 17);
    QPainterPath flag;
    flag.moveTo(17.5, 6);
    flag.cubicTo(19, 10, 25, 11, 23, 18);
    flag.cubicTo(23, 14, 20, 12.5, 17.5, 12);
    flag.closeSubpath();
    p.fillPath(note.united(flag), colour);
}

// Draws one image on the 32-unit grid.
void drawImage(QPainter &p, int image, const Colours &c)
{
    switch (image) {
    case 0: // Add: a plus
        // United into one outline: as two subpaths under the default odd-even fill, the crossing
        // would stay empty.
        p.fillPath(roundedBar(13, 5, 6, 22).united(roundedBar(5, 13, 22, 6)), c.accent);
        break;
    case 1: // Delete: a minus
        p.fillPath(roundedBar(5, 13, 22, 6), c.ink);
        break;
    case 2: { // Play: a triangle
        QPainterPath triangle;
        triangle.moveTo(8, 4);
        triangle.lineTo(28, 16);
        triangle.lineTo(8, 28);
        triangle.closeSubpath();
        p.fillPath(triangle, c.accent);
        break;
    }
    case 3: // Stop: a square
        p.fillPath(roundedBar(7, 7, 18, 18), c.ink);
        break;
    case 4: // AAC to MP3
        drawLabel(p, QStringLiteral("AAC"), 1, c.ink);
        drawDownArrow(p, c.accent);
        drawLabel(p, QStringLiteral("MP3"), 23, c.ink);
        break;
    case 5: // MP3 to AAC
        drawLabel(p, QStringLiteral("MP3"), 1, c.ink);
        drawDownArrow(p, c.accent);
        drawLabel(p, QStringLiteral("AAC"), 23, c.ink);
        break;
    case ProgramImage: {
        // Fixed colours: the program's icon looks the same on every desktop.
        QPainterPath tile;
        tile.addRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        p.fillPath(tile, QColor(0x29, 0x6d, 0xc1));
        drawQuaver(p, Qt::white);
        break;
    }
    default:
        break;
    }
}

class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(int image) : Image(image) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal side = qMin(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Centres the square before scaling, while units are still the target's. A 40 by 24
        // rectangle gives side 24, a shift of 8 to the right and a scale of 0.75.
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / Grid, side / Grid);
        drawImage(*painter, Image, coloursFor(mode));
        painter->restore();
    }

    // QIcon asks for the size times the pixel ratio, so the shapes are drawn
    // at the screen's own resolution.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined, and the shapes leave much of it uncovered.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128),
                QSize(256, 256)};
    }

    // The caller owns the copy.
    QIconEngine *clone() const override { return new DrawnIconEngine(Image); }
    QString key() const override { return QStringLiteral("QuavermillDrawn"); }

private:
    int Image;
};

} // namespace

QIcon ToolIcon(int image)
{
    if (image < 0 || image >= ToolImageCount)
        return QIcon();
    // QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(image));
}

QIcon PlayingMarkIcon()
{
    // The list draws a selected row's decoration in the icon's Selected mode.
    return ToolIcon(PlayImage);
}

// Builds the engine directly, since ToolIcon would return a null icon for this number.
QIcon ProgramIcon()
{
    return QIcon(new DrawnIconEngine(ProgramImage));
}
