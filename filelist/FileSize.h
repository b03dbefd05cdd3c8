#pragma once

#include <QString>

#include <cstdint>

// The size text of the list: "999 Bytes", "1.00 KB", "2.50 MB", in decimal
// units, with the user's decimal separator. Sizes of 2 GiB and more are
// shown as they are ("3000.00 MB").
QString FormatFileSize(int64_t bytes);
