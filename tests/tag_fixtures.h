// Small tagged audio files for the tests and the bench of the list's tag
// columns: real AAC and MP3 streams made with FFmpeg's libraries, tagged
// with TagLib, or with hand-made ID3v2 bytes where TagLib would refuse to
// write what a test needs (text that is not valid UTF-8).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tag_fixtures {

enum class Container { M4a, Mp3, Adts };

struct Chapter {
    int64_t start_ms = 0;
    int64_t end_ms = 0;
    std::string title;   // UTF-8
};

// A stereo tone of the given length, with no tags at all. Throws
// std::runtime_error when FFmpeg fails. Chapters go only into an .m4a, where
// FFmpeg writes them both as a chapter track and as a Nero chapter list.
void write_audio(const std::string& path, Container container, double seconds, int bit_rate = 128000,
                 const std::vector<Chapter>& chapters = {});

struct Picture {
    std::vector<uint8_t> data;
    std::string mime = "image/jpeg";
    bool front_cover = true;
};

struct Tags {
    std::string title, artist, album;   // UTF-8
    std::vector<Picture> pictures;
};

// Writes the tags with TagLib: MP4 items into an .m4a, an ID3v2 tag of the
// given version (3 or 4) into an MP3 or ADTS file.
void tag_mp4(const std::string& path, const Tags& tags);
void tag_id3v2(const std::string& path, const Tags& tags, int version);

// Puts an ID3v2.4 tag before the audio whose title frame holds these bytes
// as they are, marked as UTF-8, and whose artist is artist.
void prepend_raw_id3v24(const std::string& path, const std::string& title_bytes, const std::string& artist);

// A JPEG-looking picture: the marker bytes, then size bytes of filler.
std::vector<uint8_t> fake_jpeg(size_t size);

}  // namespace tag_fixtures
