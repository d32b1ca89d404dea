// MP3 through libmpg123, reading the file's bytes in memory through a reader of our own (so it
// knows where the file ends and decodes the last frame too), a frame at a time: a long track
// costs no more memory than a short one. Its own messages are kept quiet: a broken file is
// reported once, by the engine, as one line.
#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/audio/decoder.h"

namespace engine {

namespace {

void initOnce() {
    static std::once_flag done;
    std::call_once(done, [] { mpg123_init(); });   // needed by older libraries, harmless on newer
}

class Mp3Decoder : public Decoder {
public:
    explicit Mp3Decoder(SoundBytes bytes) : bytes_(std::move(bytes)) {}
    ~Mp3Decoder() override {
        if (handle_) mpg123_delete(handle_);
    }
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    bool open(std::string& why) {
        initOnce();
        int err = MPG123_OK;
        handle_ = mpg123_new(nullptr, &err);
        if (!handle_) {
            why = std::string("the MP3 decoder cannot start: ") + mpg123_plain_strerror(err);
            return false;
        }
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
        mpg123_replace_reader_handle(handle_, readBytes, seekBytes, nullptr);
        // Floats at whatever rate and channel count the file has.
        mpg123_format_none(handle_);
        const long* rates = nullptr;
        size_t count = 0;
        mpg123_rates(&rates, &count);
        for (size_t i = 0; i < count; ++i) mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        return start(why);
    }

    size_t read(float* out, size_t frames) override {
        size_t made = 0;
        while (made < frames && !ended_) {
            size_t bytes = 0;
            const int result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out + made * size_t(channels_)),
                                           (frames - made) * size_t(channels_) * sizeof(float), &bytes);
            made += bytes / (sizeof(float) * size_t(channels_));
            if (result == MPG123_NEW_FORMAT) {
                if (!sameFormat()) stop("its format changes part way");
            } else if (result == MPG123_DONE) {
                ended_ = true;
            } else if (result != MPG123_OK) {
                stop(mpg123_strerror(handle_));
            }
        }
        return made;
    }

    bool rewind() override {
        if (mpg123_seek(handle_, 0, SEEK_SET) < 0) return false;
        ended_ = false;
        return true;
    }

    // The reader's two calls, over the bytes in memory.
    static mpg123_ssize_t readBytes(void* self, void* out, size_t count) {
        auto& d = *static_cast<Mp3Decoder*>(self);
        const size_t n = std::min(count, d.bytes_->size() - d.at_);
        std::memcpy(out, d.bytes_->data() + d.at_, n);
        d.at_ += n;
        return mpg123_ssize_t(n);
    }
    static off_t seekBytes(void* self, off_t offset, int whence) {
        auto& d = *static_cast<Mp3Decoder*>(self);
        const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(d.at_) : off_t(d.bytes_->size());
        if (base + offset < 0 || base + offset > off_t(d.bytes_->size())) return -1;
        d.at_ = size_t(base + offset);
        return base + offset;
    }

private:
    // The stream's format, from its first frame.
    bool start(std::string& why) {
        if (mpg123_open_handle(handle_, this) != MPG123_OK) {
            why = std::string("the MP3 decoder cannot open it: ") + mpg123_strerror(handle_);
            return false;
        }
        size_t bytes = 0;
        if (mpg123_read(handle_, nullptr, 0, &bytes) != MPG123_NEW_FORMAT) {
            why = "no MPEG audio frame in it decodes";
            return false;
        }
        if (readFormat(rate_, channels_)) return true;
        why = "its decoded format is not one the mixer takes";
        return false;
    }

    bool readFormat(int& rate, int& channels) {
        long r = 0;
        int c = 0, encoding = 0;
        if (mpg123_getformat(handle_, &r, &c, &encoding) != MPG123_OK || encoding != MPG123_ENC_FLOAT_32) return false;
        rate = static_cast<int>(r);
        channels = c;
        return true;
    }

    bool sameFormat() {
        int rate = 0, channels = 0;
        return readFormat(rate, channels) && rate == rate_ && channels == channels_;
    }

    void stop(const std::string& why) {
        if (error_.empty()) error_ = why;
        ended_ = true;
    }

    SoundBytes bytes_;
    mpg123_handle* handle_ = nullptr;
    size_t at_ = 0;   // the reader's place in the bytes
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<Decoder> openMp3(SoundBytes bytes, std::string& why) {
    if (!bytes) return nullptr;
    auto decoder = std::make_unique<Mp3Decoder>(std::move(bytes));
    if (!decoder->open(why)) return nullptr;
    return decoder;
}

}  // namespace engine
