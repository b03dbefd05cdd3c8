#include "components/playback/wav_stream.h"

#include <soundtouch/SoundTouch.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// File frames read from disk at a time; small so that a stream never holds
// much more than one device buffer ahead.
constexpr int ReadChunkFrames = 1024;
constexpr int MaxChannels = 8;
// The range of rates that real recordings use, telephony to studio masters.
// Outside it a header is damaged or hostile, and the resampler's buffers
// would grow with the ratio between the file's rate and the device's.
constexpr int MinFileRate = 1000;
constexpr int MaxFileRate = 768000;
// Frames read beyond what the device needs, so that the resampler, which
// holds some back, still gives out a whole chunk after one read.
constexpr int ResamplerMarginFrames = 16;
// The size fields of a WAV header whose writer has not finished.
constexpr uint32_t GrowingSize = 0xFFFFFFFF;
// The RIFF header: its id, its size and "WAVE", then the first chunk's id,
// which is ds64 in an RF64 file.
constexpr size_t RiffHeaderBytes = 16;
constexpr size_t ChunkHeaderBytes = 8;
// Real headers have a handful of chunks before the data; a file of nothing
// but empty chunks is not walked to its end on every look.
constexpr int MaxChunksBeforeData = 1024;
// Far beyond any real file, and far enough from the end of the offsets'
// range that a read there cannot overflow it.
constexpr int64_t MaxFilePosition = INT64_MAX / 4;

bool is_wav_container(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
}

bool is_supported_encoding(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return true;
    default:
        return false;
    }
}

// Says what is wrong with an opened file's format, or returns null.
const char *format_problem(const SF_INFO &info)
{
    if (!is_wav_container(info.format))
        return "not a WAV file";
    if (!is_supported_encoding(info.format))
        return "unsupported sample encoding (PCM of 8, 16, 24 or 32 bits or 32-bit float expected)";
    if (info.channels < 1 || info.channels > MaxChannels)
        return "unsupported number of channels (1 to 8 expected)";
    if (info.samplerate < MinFileRate || info.samplerate > MaxFileRate)
        return "unsupported sample rate (1000 to 768000 Hz expected)";
    return nullptr;
}

int sample_bytes(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
        return 1;
    case SF_FORMAT_PCM_16:
        return 2;
    case SF_FORMAT_PCM_24:
        return 3;
    default:
        return 4;
    }
}

uint32_t little_endian_32(const unsigned char *bytes)
{
    return uint32_t { bytes[0] } | uint32_t { bytes[1] } << 8 | uint32_t { bytes[2] } << 16 | uint32_t { bytes[3] } << 24;
}

std::string system_error(const char *what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

// libsndfile reads through these callbacks rather than a descriptor of its
// own, so that it can start at the data of a growing file and see the file's
// length as it is now each time it is opened, and so that the file stays
// readable after a rename or an unlink.
class SoundFile {
public:
    // Opens the file of fd from offset on; info holds the raw format to
    // read, or is zero to let libsndfile read the header.
    static std::unique_ptr<SoundFile> open(int fd, uint64_t offset, SF_INFO &info)
    {
        std::unique_ptr<SoundFile> file(new SoundFile(fd, offset));
        SF_VIRTUAL_IO io {};
        io.get_filelen = &SoundFile::length;
        io.seek = &SoundFile::seek;
        io.read = &SoundFile::read;
        io.write = &SoundFile::write;
        io.tell = &SoundFile::tell;
        file->m_file = sf_open_virtual(&io, SFM_READ, &info, file.get());
        if (!file->m_file)
            return nullptr;
        return file;
    }
    ~SoundFile()
    {
        if (m_file)
            sf_close(m_file);
    }

    SoundFile(const SoundFile &) = delete;
    SoundFile &operator=(const SoundFile &) = delete;

    SNDFILE *get() const { return m_file; }

private:
    SoundFile(int fd, uint64_t offset)
        : m_fd(fd)
        , m_offset(static_cast<sf_count_t>(offset))
    {
    }

    static SoundFile &self(void *user_data) { return *static_cast<SoundFile *>(user_data); }

    static sf_count_t length(void *user_data)
    {
        struct stat status {};
        if (fstat(self(user_data).m_fd, &status) != 0)
            return 0;
        return std::max<sf_count_t>(0, status.st_size - self(user_data).m_offset);
    }

    static sf_count_t seek(sf_count_t offset, int whence, void *user_data)
    {
        SoundFile &file = self(user_data);
        sf_count_t base = 0;
        if (whence == SEEK_CUR)
            base = file.m_position;
        else if (whence == SEEK_END)
            base = length(user_data);
        // A hostile header can ask for any offset; past the end a read
        // simply finds nothing.
        sf_count_t position = 0;
        if (__builtin_add_overflow(base, offset, &position) || position < 0 || position > MaxFilePosition)
            return -1;
        file.m_position = position;
        return position;
    }

    static sf_count_t read(void *buffer, sf_count_t count, void *user_data)
    {
        SoundFile &file = self(user_data);
        auto *bytes = static_cast<char *>(buffer);
        sf_count_t done = 0;
        while (done < count) {
            const ssize_t got = pread(file.m_fd, bytes + done, static_cast<size_t>(count - done),
                                      file.m_offset + file.m_position + done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        file.m_position += done;
        return done;
    }

    static sf_count_t write(const void *, sf_count_t, void *) { return 0; }
    static sf_count_t tell(void *user_data) { return self(user_data).m_position; }

    int m_fd;
    sf_count_t m_offset;
    sf_count_t m_position = 0;
    SNDFILE *m_file = nullptr;
};

namespace {

// Walks the RIFF chunk list as far as the data chunk, through read, which
// gives the bytes at an offset of a file of file_size bytes.
WavHeader read_wav_header(const std::function<size_t(uint64_t offset, unsigned char *bytes, size_t size)> &read,
                          uint64_t file_size)
{
    WavHeader header;
    unsigned char riff_header[RiffHeaderBytes] {};
    const size_t riff_size = read(0, riff_header, sizeof riff_header);
    if (riff_size < 12 || std::memcmp(riff_header + 8, "WAVE", 4) != 0)
        return header;
    const bool riff = std::memcmp(riff_header, "RIFF", 4) == 0;
    const bool rf64 = std::memcmp(riff_header, "RF64", 4) == 0;
    // A writer turns its header into RF64 in place, ds64 where JUNK was; a
    // reader that sees the new name before the new chunk has caught the
    // rewrite half done.
    if (rf64 && (riff_size < 16 || std::memcmp(riff_header + 12, "ds64", 4) != 0))
        header.state = WavHeaderState::Torn;
    if (!riff)
        return header;
    const bool riff_growing = little_endian_32(riff_header + 4) == GrowingSize;
    // Only the chunks' headers are read, so that tags of any size before the
    // data cost one small read each and no memory.
    uint64_t offset = 12;
    for (int chunks = 0; chunks < MaxChunksBeforeData && offset + ChunkHeaderBytes <= file_size; ++chunks) {
        unsigned char chunk[ChunkHeaderBytes];
        if (read(offset, chunk, sizeof chunk) < sizeof chunk)
            break;
        const uint32_t chunk_size = little_endian_32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (chunk_size == GrowingSize) {
                header.state = WavHeaderState::Growing;
                header.data_offset = offset + ChunkHeaderBytes;
            } else if (riff_growing) {
                // One size written and the other not yet.
                header.state = WavHeaderState::Torn;
            }
            return header;
        }
        offset += ChunkHeaderBytes + uint64_t { chunk_size } + (chunk_size & 1);
    }
    // A writer that has not finished may not have written its data chunk
    // yet, after long tags; its file is not a finished one without samples.
    if (riff_growing && offset + ChunkHeaderBytes > file_size)
        header.state = WavHeaderState::Torn;
    return header;
}

} // namespace

WavHeader parse_wav_header(const unsigned char *bytes, size_t size)
{
    return read_wav_header(
        [bytes, size](uint64_t offset, unsigned char *out, size_t wanted) -> size_t {
            if (offset >= size)
                return 0;
            const size_t got = std::min<uint64_t>(wanted, size - offset);
            std::memcpy(out, bytes + offset, got);
            return got;
        },
        size);
}

namespace {

// The header of the file behind fd as it is now.
WavHeader read_file_header(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return {};
    return read_wav_header(
        [fd](uint64_t offset, unsigned char *out, size_t wanted) -> size_t {
            for (;;) {
                const ssize_t got = pread(fd, out, wanted, static_cast<off_t>(offset));
                if (got < 0 && errno == EINTR)
                    continue;
                return static_cast<size_t>(std::max<ssize_t>(0, got));
            }
        },
        static_cast<uint64_t>(status.st_size));
}

} // namespace

std::unique_ptr<WavStream> WavStream::open(const char *path, const SDL_AudioSpec &device, std::string &error)
{
    // Without O_NONBLOCK, opening a named pipe for reading could wait
    // forever; it is refused below as what is not a regular file.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = system_error("can't open");
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? "is a directory" : "not a regular file";
        ::close(fd);
        return nullptr;
    }
    const WavHeader header = read_file_header(fd);
    if (header.state == WavHeaderState::Torn) {
        // Its writer is at work on the header; a later open finds it whole.
        error = "the header is still being written";
        ::close(fd);
        return nullptr;
    }

    SF_INFO info {};
    std::unique_ptr<SoundFile> file = SoundFile::open(fd, 0, info);
    if (!file) {
        error = sf_strerror(nullptr);
        ::close(fd);
        return nullptr;
    }
    if (const char *problem = format_problem(info)) {
        error = problem;
        ::close(fd);
        return nullptr;
    }
    SDL_AudioStream *converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), info.samplerate,
                                                    AUDIO_F32SYS, device.channels, device.freq);
    if (!converter) {
        error = std::string("can't convert to the device's format: ") + SDL_GetError();
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<WavStream> stream(new WavStream(fd, std::move(file), info, header, converter, device));
    // A growing file is read as raw samples after its header, as libsndfile
    // would stop at the 4 GiB that its data size says.
    if (stream->m_growing && !stream->reopen(false)) {
        error = "can't read the samples of a file that is still being written";
        return nullptr;
    }
    return stream;
}

WavStream::WavStream(int fd, std::unique_ptr<SoundFile> file, const SF_INFO &info, const WavHeader &header,
                     SDL_AudioStream *converter, const SDL_AudioSpec &device)
    : m_fd(fd)
    , m_file(std::move(file))
    , m_info(info)
    , m_frames(info.frames)
    , m_frame_bytes(info.channels * sample_bytes(info.format))
    , m_growing(header.state == WavHeaderState::Growing)
    , m_data_offset(header.data_offset)
    , m_converter(converter)
    , m_device_channels(device.channels)
    , m_device_rate(device.freq)
    , m_resampling(info.samplerate != device.freq)
    , m_read_buffer(static_cast<size_t>(ReadChunkFrames) * info.channels)
    , m_converted(static_cast<size_t>(device.samples) * device.channels)
{
}

WavStream::~WavStream()
{
    SDL_FreeAudioStream(m_converter);
    m_file.reset();
    ::close(m_fd);
}

bool WavStream::reopen(bool complete)
{
    SF_INFO info {};
    if (!complete) {
        info.format = SF_FORMAT_RAW | (m_info.format & SF_FORMAT_SUBMASK) | SF_ENDIAN_LITTLE;
        info.channels = m_info.channels;
        info.samplerate = m_info.samplerate;
    }
    std::unique_ptr<SoundFile> file = SoundFile::open(m_fd, complete ? 0 : m_data_offset, info);
    // The finished file must still hold the samples that played so far; it
    // may have become RF64 on the way.
    if (!file
        || (complete && (format_problem(info) != nullptr
                         || (info.format & SF_FORMAT_SUBMASK) != (m_info.format & SF_FORMAT_SUBMASK)
                         || info.channels != m_info.channels || info.samplerate != m_info.samplerate)))
        return false;
    if (info.frames < m_next_frame || sf_seek(file->get(), m_next_frame, SEEK_SET) != m_next_frame)
        return false;
    m_file = std::move(file);
    m_frames = info.frames;
    return true;
}

int64_t WavStream::written_frames() const
{
    struct stat status {};
    if (fstat(m_fd, &status) != 0 || static_cast<uint64_t>(status.st_size) < m_data_offset)
        return m_frames;
    return std::max<int64_t>(m_frames, (status.st_size - static_cast<int64_t>(m_data_offset)) / m_frame_bytes);
}

bool WavStream::follow()
{
    const WavHeader header = read_file_header(m_fd);
    switch (header.state) {
    case WavHeaderState::Torn:
        return false;
    case WavHeaderState::Growing:
        if (header.data_offset != m_data_offset) {
            m_growing = false;
            return false;
        }
        if (written_frames() <= m_frames)
            return false;
        if (!reopen(false)) {
            m_growing = false;
            return false;
        }
        return true;
    case WavHeaderState::Complete:
        break;
    }
    // The writer has finished: from here on the stream is an ordinary file
    // that ends. If it cannot be read as one, what is read so far is all.
    m_growing = false;
    return reopen(true);
}

int64_t WavStream::length_frames() const
{
    return m_growing ? written_frames() : m_frames;
}

int64_t WavStream::position_frame() const
{
    if (ended)
        return m_next_frame;
    // Every device frame carries tempo frames of the file's time; as
    // recorded the product is exact, and the position as it always was.
    const double device_frames = m_tempo == 1.0 ? double(m_device_frames_out) : m_device_frames_out * m_tempo;
    const int64_t sounded = static_cast<int64_t>(device_frames) * m_info.samplerate / m_device_rate;
    return std::min(m_seek_frame + sounded, m_next_frame);
}

void WavStream::set_tempo(double tempo)
{
    if (tempo == m_tempo)
        return;
    const int64_t here = ended ? m_next_frame : position_frame();
    const bool was_ended = ended;
    m_tempo = tempo;
    if (m_tempo != 1.0 && !m_stretcher) {
        m_stretcher = std::make_unique<soundtouch::SoundTouch>();
        m_stretcher->setChannels(static_cast<unsigned>(m_device_channels));
        m_stretcher->setSampleRate(static_cast<unsigned>(m_device_rate));
        m_unstretched.resize(m_converted.size());
    }
    if (m_stretcher)
        m_stretcher->setTempo(m_tempo);
    // What the converter and the stretcher hold was made for the old tempo:
    // the stream starts afresh where it is, so the position stays true.
    seek(here);
    ended = was_ended;
}

int64_t WavStream::seek(int64_t frame)
{
    // A growing file may hold more than when it was last looked at.
    if (m_growing && frame > m_frames)
        follow();
    frame = std::clamp<int64_t>(frame, 0, m_frames);
    if (sf_seek(m_file->get(), frame, SEEK_SET) != frame)
        frame = std::max<sf_count_t>(0, sf_seek(m_file->get(), 0, SEEK_CUR));
    SDL_AudioStreamClear(m_converter);
    if (m_stretcher)
        m_stretcher->clear();
    m_stretcher_flushed = false;
    m_drained = false;
    ended = false;
    stalled = false;
    m_next_frame = frame;
    m_seek_frame = frame;
    m_device_frames_out = 0;
    return frame;
}
int WavStream::frames_to_read(int missing_bytes) const
{
    // Only about as many file frames as the missing device frames come from,
    // so that what the converter makes of one read stays near one device
    // buffer even when it resamples by a large factor.
    const int64_t device_frame_bytes = static_cast<int64_t>(m_device_channels) * sizeof(float);
    const int64_t missing_frames = (missing_bytes + device_frame_bytes - 1) / device_frame_bytes;
    const int64_t file_frames = (missing_frames * m_info.samplerate + m_device_rate - 1) / m_device_rate;
    return static_cast<int>(std::clamp<int64_t>(file_frames + ResamplerMarginFrames, 1, ReadChunkFrames));
}

void WavStream::fill(int wanted_bytes)
{
    for (;;) {
        const int available = SDL_AudioStreamAvailable(m_converter);
        if (m_drained || available >= wanted_bytes)
            return;
        const sf_count_t frames = sf_readf_float(m_file->get(), m_read_buffer.data(),
                                                 frames_to_read(wanted_bytes - available));
        const int bytes = static_cast<int>(frames * m_info.channels * sizeof(float));
        if (frames > 0) {
            m_next_frame += frames;
            // A failing converter ends the stream like the end of the file.
            if (SDL_AudioStreamPut(m_converter, m_read_buffer.data(), bytes) != 0) {
                drain();
                return;
            }
            continue;
        }
        if (m_growing && follow())
            continue;
        // The writer is behind: wait for it rather than end. Otherwise a
        // read error ends the stream like the end of the file does, so a
        // damaged file plays what it holds and then falls silent.
        if (!m_growing)
            drain();
        return;
    }
}

void WavStream::drain()
{
    // SDL's resampler holds back the last frames it was given, and its flush
    // lets them out only when its input staging buffer is not empty. That
    // buffer is empty whenever the file's frames fill whole packets, so one
    // silent frame goes in first; otherwise the end of the file goes missing.
    if (m_resampling) {
        const std::vector<float> silent_frame(m_info.channels, 0.0f);
        SDL_AudioStreamPut(m_converter, silent_frame.data(), static_cast<int>(silent_frame.size() * sizeof(float)));
    }
    SDL_AudioStreamFlush(m_converter);
    m_drained = true;
}

int WavStream::take_converted(float *out, int frames)
{
    const int frame_bytes = m_device_channels * static_cast<int>(sizeof(float));
    fill(frames * frame_bytes);
    return std::max(0, SDL_AudioStreamGet(m_converter, out, frames * frame_bytes)) / frame_bytes;
}

int WavStream::take_stretched(float *out, int frames)
{
    const int chunk_frames = static_cast<int>(m_unstretched.size()) / m_device_channels;
    while (static_cast<int>(m_stretcher->numSamples()) < frames && !m_stretcher_flushed) {
        const int got = take_converted(m_unstretched.data(), chunk_frames);
        if (got > 0)
            m_stretcher->putSamples(m_unstretched.data(), static_cast<unsigned>(got));
        if (got == chunk_frames)
            continue;
        // The stretcher keeps back what it needs to look ahead; at the end of
        // the file it is told so, and gives out the rest.
        if (m_drained) {
            m_stretcher->flush();
            m_stretcher_flushed = true;
        }
        break;
    }
    return static_cast<int>(m_stretcher->receiveSamples(out, static_cast<unsigned>(frames)));
}

bool WavStream::exhausted() const
{
    return m_drained && (m_tempo == 1.0 || (m_stretcher_flushed && m_stretcher->numSamples() == 0));
}

void WavStream::mix_into(float *mix, int frames)
{
    stalled = false;
    const int chunk_frames = static_cast<int>(m_converted.size()) / m_device_channels;
    while (frames > 0 && !ended) {
        const int wanted = std::min(frames, chunk_frames);
        const int got = m_tempo == 1.0 ? take_converted(m_converted.data(), wanted)
                                       : take_stretched(m_converted.data(), wanted);
        const int got_samples = got * m_device_channels;
        // A float file may hold NaN or infinities; they would spread through
        // the mix and reach the sound system as noise, so they go silent.
        for (int i = 0; i < got_samples; ++i)
            mix[i] += std::isfinite(m_converted[i]) ? m_converted[i] * volume : 0.0f;
        mix += got_samples;
        frames -= got;
        m_device_frames_out += got;
        if (got < wanted) {
            // Short only at the end of the file, while a growing file waits
            // for its writer, or if the converter failed; the rest of this
            // buffer stays silent and the position stays where it is.
            if (exhausted()) {
                ended = true;
                playing = false;
                paused = false;
            } else {
                stalled = m_growing;
            }
            break;
        }
    }
}
