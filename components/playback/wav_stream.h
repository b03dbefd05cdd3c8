// One WAV file that plays from disk: read a chunk at a time with libsndfile
// and converted to the output device's format by an SDL audio stream.
//
// A WAV whose writer has not finished yet plays too. Its writer puts
// 0xFFFFFFFF in the RIFF and data sizes until the data is complete, then the
// real sizes (or an RF64 header); until then the stream plays what is
// written, waits at its end in silence, and looks again.
//
// A stream may also play faster or slower than recorded without changing its
// pitch: SoundTouch stretches what the converter gives out. Its position stays
// in the file's own frames, the book's time, whatever the speed.
#pragma once

#include <SDL.h>
#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

// What the first bytes of a WAV file say about its writer.
enum class WavHeaderState {
    Growing,  // a RIFF header whose data size is still 0xFFFFFFFF
    Complete, // real sizes, RF64, or not a WAV header this reader knows
    Torn,     // a header in the middle of being written or rewritten: look again later
};

struct WavHeader {
    WavHeaderState state = WavHeaderState::Complete;
    // Where the data chunk's samples start; known when Growing.
    uint64_t data_offset = 0;
};

// Reads the RIFF chunk list in bytes, the first bytes of a file, as far as
// the data chunk, however far that lies. A growing file whose data chunk is
// not there yet is Torn, never Complete.
WavHeader parse_wav_header(const unsigned char *bytes, size_t size);

// A file read through libsndfile from some offset on, by pread on a
// descriptor that the stream owns.
class SoundFile;

class WavStream {
public:
    // Opens path (UTF-8) for a device of the given rate and channels. On
    // failure returns null and says why in error; a file whose writer is in
    // the middle of its header fails too, until the header is whole.
    static std::unique_ptr<WavStream> open(const char *path, const SDL_AudioSpec &device, std::string &error);
    ~WavStream();

    WavStream(const WavStream &) = delete;
    WavStream &operator=(const WavStream &) = delete;

    // Goes back to the first frame and forgets what is already converted.
    void rewind() { seek(0); }
    // Goes to frame, or to the last frame there is (written so far, for a
    // growing file) if it lies beyond; returns the frame it went to.
    int64_t seek(int64_t frame);
    // Adds the next frames of this stream to mix: 32-bit float samples with
    // the device's channels and rate. Marks the stream ended once the file
    // is exhausted; a growing file's end only stalls it.
    void mix_into(float *mix, int frames);

    // Frames in the file; for a growing file, those written so far.
    int64_t length_frames() const;
    // The frame that sounds now, as far as the device has been given it.
    int64_t position_frame() const;
    // The speed of the file's time against the device's: 1 plays as
    // recorded, 1.5 plays a minute of the file in 40 seconds, at the same
    // pitch. Goes on from the frame that sounds now.
    void set_tempo(double tempo);
    double tempo() const { return m_tempo; }
    int frame_bytes() const { return m_frame_bytes; }
    int rate() const { return m_info.samplerate; }
    bool growing() const { return m_growing; }

    bool playing = false;
    bool ended = false;
    // Stopped by the caller with its position kept, as opposed to never
    // played or played to the end.
    bool paused = false;
    // The last buffer ran short because a growing file has no more yet.
    bool stalled = false;
    // What the samples are scaled by as they are mixed: 0 to 1.
    float volume = 1.0f;

private:
    WavStream(int fd, std::unique_ptr<SoundFile> file, const SF_INFO &info, const WavHeader &header,
              SDL_AudioStream *converter, const SDL_AudioSpec &device);
    // Reads from the file until the converter holds wanted_bytes, or flushes
    // it once the file has no more frames.
    void fill(int wanted_bytes);
    // File frames to read for missing_bytes more of the device's format.
    int frames_to_read(int missing_bytes) const;
    // Lets the converter give out all it still holds once the file is done.
    void drain();
    // Up to frames frames in the device's format into out, as recorded or
    // stretched to the tempo; fewer at the end or while a growing file waits.
    int take_converted(float *out, int frames);
    int take_stretched(float *out, int frames);
    // Nothing is left to give out: the file, the converter and the stretcher
    // are all done.
    bool exhausted() const;
    // For a growing file: looks at the header and the file's size and
    // reopens the file if there is more to read. True when reading may go
    // on; false when nothing is new yet. A file that can no longer be read
    // stops growing, so that the stream ends.
    bool follow();
    // Frames that the file's size says are written, for a growing file.
    int64_t written_frames() const;
    // Opens the file afresh at the frame to read next, as raw samples after
    // data_offset or, once complete, as the WAV it has become.
    bool reopen(bool complete);

    int m_fd;
    std::unique_ptr<SoundFile> m_file;
    // The WAV's format as first opened; a growing file is read as raw
    // samples of the same format.
    SF_INFO m_info;
    // Frames that m_file can read.
    int64_t m_frames;
    int m_frame_bytes;
    bool m_growing;
    uint64_t m_data_offset;
    SDL_AudioStream *m_converter;
    int m_device_channels;
    int m_device_rate;
    bool m_resampling;
    bool m_drained = false;
    // The next frame to read from the file.
    int64_t m_next_frame = 0;
    // Where the last seek went, and the device frames given out since.
    int64_t m_seek_frame = 0;
    int64_t m_device_frames_out = 0;
    std::vector<float> m_read_buffer;
    std::vector<float> m_converted;
    double m_tempo = 1.0;
    // Made at the first tempo other than 1; as recorded, nothing stretches.
    std::unique_ptr<soundtouch::SoundTouch> m_stretcher;
    // The stretcher has been told that its input is over.
    bool m_stretcher_flushed = false;
    std::vector<float> m_unstretched;
};
