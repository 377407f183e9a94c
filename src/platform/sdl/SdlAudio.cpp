/*
 * Plays clips on SDL_mixer channels and names each playback by a voice number. The constructor
 * opens the device and records its format; play() gets the clip in that format from chunkFor(),
 * starts it on a free channel and notes the voice in channelVoice. stop() and isPlaying() look the
 * voice up there, so once another clip takes the channel, the old number finds nothing and cannot
 * disturb the new sound.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/services/Log.h"

namespace gloom {

namespace {

// A clip in the device's format; the chunk points into `pcm`.
struct ConvertedClip {
    // Weak, so the cache does not keep a clip alive and can tell when it has died.
    std::weak_ptr<const AudioClip> source;
    std::vector<Uint8> pcm;
    sdl::ChunkHandle chunk;  // declared after pcm: freed first
};

// Clamps, then rounds to the nearest mixer step: with a maximum of 128, 0.7 becomes 89.6 and then
// 90.
int mixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

struct SdlAudio::Impl {
    std::unique_ptr<sdl::Subsystems> audio;
    bool open = false;
    std::string error;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    float volume = 1.0f;
    // Starts at 1 because 0 marks a channel without a voice.
    int nextVoice = 1;
    std::vector<int> channelVoice;  // voice now on each mixer channel (0: none)
    std::unordered_map<const AudioClip*, std::unique_ptr<ConvertedClip>> clips;

    // Channels stop before the samples they read are freed, and chunks are freed while the mixer
    // is still open. The `audio` member is destroyed after this body.
    ~Impl() {
        if (open) {
            Mix_HaltChannel(-1);
            clips.clear();
            Mix_CloseAudio();
        }
    }

    // Returns the cached chunk or converts the clip now; `clip` must not be null. The key is a
    // bare address, so an entry counts only while its weak source still locks to this very clip. A
    // failure returns null and stores nothing, so the next play tries again.
    Mix_Chunk* chunkFor(const AudioClipRef& clip) {
        auto it = clips.find(clip.get());
        if (it != clips.end() && !it->second->source.expired() && it->second->source.lock() == clip) {
            return it->second->chunk.get();
        }
        if (it != clips.end()) clips.erase(it);  // a different clip at a reused address
        // Entries of dead clips are swept out on a cache miss; until then cachedClips() still
        // counts them.
        std::erase_if(clips, [](const auto& entry) { return entry.second->source.expired(); });
        if (clip->sampleCount() == 0 || clip->sampleRate <= 0) return nullptr;
        const std::vector<float>& samples = clip->pcm();
        sdl::AudioStreamHandle stream(
            SDL_NewAudioStream(AUDIO_F32SYS, 1, clip->sampleRate, format, static_cast<Uint8>(channels), frequency));
        if (!stream) return nullptr;
        // The flush releases samples the resampler holds back for more input; without it the
        // clip's end could be missing.
        if (SDL_AudioStreamPut(stream.get(), samples.data(), static_cast<int>(samples.size() * sizeof(float))) != 0 ||
            SDL_AudioStreamFlush(stream.get()) != 0) {
            return nullptr;
        }
        auto converted = std::make_unique<ConvertedClip>();
        converted->source = clip;
        converted->pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())));
        int got = SDL_AudioStreamGet(stream.get(), converted->pcm.data(), static_cast<int>(converted->pcm.size()));
        if (got <= 0) return nullptr;
        converted->pcm.resize(static_cast<std::size_t>(got));
        // The chunk borrows these bytes, so `pcm` must not be resized from here on. Moving the
        // unique_ptr into the map leaves the buffer where it is.
        converted->chunk.reset(Mix_QuickLoad_RAW(converted->pcm.data(), static_cast<Uint32>(converted->pcm.size())));
        if (!converted->chunk) return nullptr;
        Mix_Chunk* chunk = converted->chunk.get();
        clips[clip.get()] = std::move(converted);
        return chunk;
    }

    int channelOf(int voice) const {
        // Without this check, voice 0 would match the first unused channel.
        if (voice <= 0) return -1;
        for (std::size_t c = 0; c < channelVoice.size(); ++c) {
            if (channelVoice[c] == voice) return static_cast<int>(c);
        }
        return -1;
    }
};

SdlAudio::SdlAudio(Log* log, AudioOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.audio = std::make_unique<sdl::Subsystems>(SDL_INIT_AUDIO);
    if (!m.audio->ok()) {
        m.error = std::string("audio could not start: ") + SDL_GetError();
    } else if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, options.channels, options.bufferFrames) != 0) {
        m.error = std::string("no audio device: ") + Mix_GetError();
    } else {
        m.open = true;
        // Reads back the format in use, which chunkFor() converts to.
        Mix_QuerySpec(&m.frequency, &m.format, &m.channels);
        int n = Mix_AllocateChannels(std::max(1, options.mixerChannels));
        // One entry per mixer channel, so a channel number is also an index here.
        m.channelVoice.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
        Mix_MasterVolume(mixVolume(m.volume));
    }
    if (!m.open) {
        // The error text was taken above, before this shuts the subsystem down.
        m.audio.reset();
        if (log) log->warning("Sound is off: " + m.error);
    }
}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::available() const {
    return impl_->open;
}
const std::string& SdlAudio::error() const {
    return impl_->error;
}

int SdlAudio::play(const AudioClipRef& clip, float volume, bool loop) {
    Impl& m = *impl_;
    if (!m.open || !clip) return -1;
    Mix_Chunk* chunk = m.chunkFor(clip);
    if (!chunk) return -1;
    // Channel -1 asks for a free one; when all are busy the result is -1 and the clip is not
    // played. A loop count of -1 repeats endlessly, 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m.channelVoice.size())) return -1;
    Mix_Volume(channel, mixVolume(volume));  // the global volume is the mixer's master volume
    int voice = m.nextVoice++;
    if (m.nextVoice <= 0) m.nextVoice = 1;
    m.channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudio::stop(int voice) {
    int channel = impl_->channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    impl_->channelVoice[static_cast<std::size_t>(channel)] = 0;
}

// A clip that ends by itself leaves its voice in the table, so the mixer is asked as well.
bool SdlAudio::isPlaying(int voice) const {
    int channel = impl_->channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::setGlobalVolume(float volume) {
    Impl& m = *impl_;
    // Kept even with no device, so globalVolume() returns what was set.
    m.volume = std::clamp(volume, 0.0f, 1.0f);
    if (m.open) Mix_MasterVolume(mixVolume(m.volume));
}

float SdlAudio::globalVolume() const {
    return impl_->volume;
}

void SdlAudio::stopAll() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    std::fill(impl_->channelVoice.begin(), impl_->channelVoice.end(), 0);
}

std::size_t SdlAudio::cachedClips() const {
    return impl_->clips.size();
}

}  // namespace gloom
