#pragma once

// An .m4a of a tone whose cover is a picture of one colour, for the tests
// that look at the cover the window shows.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

#include "tests/tag_fixtures.h"

namespace qmtest {

// False when the picture could not be made.
inline bool WriteCoveredM4a(const QString &path, double seconds, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    tag_fixtures::write_audio(path.toStdString(), tag_fixtures::Container::M4a, seconds);
    tag_fixtures::tag_mp4(path.toStdString(),
                          {"C", "A", "B", {{std::vector<uint8_t>(png.begin(), png.end()), "image/png", true}}});
    return true;
}

} // namespace qmtest
