#include "jobs/NameTags.h"

#include <QFile>
#include <QHash>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <sys/stat.h>

#include <memory>

namespace {

QString firstValue(const TagLib::PropertyMap &properties, const char *key)
{
    const auto found = properties.find(key);
    if (found == properties.end() || found->second.isEmpty())
        return QString();
    return QString::fromStdWString(found->second.front().toWString());
}

} // namespace

NameTags ReadNameTags(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Opening a FIFO would wait for a writer, and a device may never end.
    struct stat entry {};
    if (::stat(name.constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
        return {};
    const TagLib::FileRef file(name.constData(), false);
    if (file.isNull())
        return {};
    // The file's own map: the plain tag would give only the fields that
    // every format has, without the album artist or the disc.
    const TagLib::PropertyMap properties = file.file()->properties();
    NameTags tags;
    tags.Title = firstValue(properties, "TITLE");
    tags.Artist = firstValue(properties, "ARTIST");
    tags.Album = firstValue(properties, "ALBUM");
    tags.AlbumArtist = firstValue(properties, "ALBUMARTIST");
    tags.Track = firstValue(properties, "TRACKNUMBER");
    tags.Disc = firstValue(properties, "DISCNUMBER");
    tags.Year = firstValue(properties, "DATE");
    tags.Genre = firstValue(properties, "GENRE");
    return tags;
}

NameTagSource CachedNameTags(NameTagSource read)
{
    auto known = std::make_shared<QHash<QString, NameTags>>();
    return [known, read = std::move(read)](const QString &path) {
        const auto found = known->constFind(path);
        if (found != known->constEnd())
            return *found;
        return *known->insert(path, read(path));
    };
}

NameTagSource KnownNameTags(QHash<QString, NameTags> known)
{
    return [known = std::move(known)](const QString &path) { return known.value(path); };
}
