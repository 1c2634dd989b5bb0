#include "backends/sdl/SdlAudioPlayer.h"

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"
#include "engine/resources/AssetFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
constexpr int kEffectChannels = 16;
// Requests of one effect closer than this are one sound: a contact held over a few frames, even
// with a frame or two late.
constexpr Uint64 kSameSoundMs = 60;
// Music (peaks near 0.4) and the bounce (0.45) and an effect (0.7) at once stay below full scale
// at this level; more at once is the limiter's.
constexpr float kMixLevel = 0.6f;
constexpr float kCeiling = 0.9f;       // about -1 dB of full scale
constexpr float kReleaseSeconds = 0.08f;
}  // namespace

SdlAudioPlayer::SdlAudioPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("AUDIO: no audio device (%s); the game stays silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    // Mixed in float, which SDL sums without clamping, so the limiter sees the true peaks; SDL
    // converts to whatever the device takes.
    if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        engine::log("AUDIO: cannot open the audio device (%s); the game stays silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int rate = 44100, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    limiter_.channels = std::max(1, channels);
    limiter_.release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(rate)));
    limiter_.fadeStep = 1.0f / (kFadeSeconds * static_cast<float>(rate));
    Mix_SetPostMix(&SdlAudioPlayer::limit, &limiter_);
    Mix_AllocateChannels(kEffectChannels);
    open_ = true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!open_) return;
    fadeOut();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, m] : music_) {
        if (m) Mix_FreeMusic(m);
    }
    for (auto& [path, c] : effects_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// Loads a file once per path; a failure is logged once and stays silent (a null entry).
template <class Sound, class Load>
Sound* loadOnce(std::map<std::string, Sound*>& cache, const std::string& path, Load load, const char* kind) {
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    const std::string file = engine::resolveAsset(path);
    // The mixer opens the file itself: it must not be handed a FIFO (its open would wait for ever)
    // or a device.
    const engine::RegularFile probe = file.empty() ? engine::RegularFile{} : engine::readRegularFileHead(file, 0);
    if (probe.result == engine::RegularFile::Result::Refused) {
        engine::log("AUDIO: cannot play %s '%s': %s", kind, path.c_str(), probe.why.c_str());
        cache[path] = nullptr;
        return nullptr;
    }
    Sound* loaded = file.empty() ? nullptr : load(file.c_str());
    if (!loaded) engine::log("AUDIO: cannot play %s '%s': %s", kind, path.c_str(), Mix_GetError());
    cache[path] = loaded;
    return loaded;
}
}  // namespace

Mix_Music* SdlAudioPlayer::music(const std::string& path) {
    return loadOnce(music_, path, [](const char* file) { return Mix_LoadMUS(file); }, "music");
}

Mix_Chunk* SdlAudioPlayer::effect(const std::string& path) {
    return loadOnce(effects_, path, [](const char* file) { return Mix_LoadWAV(file); }, "effect");
}

void SdlAudioPlayer::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    // For music 1 means play once, while Mix_PlayChannel below counts extra repeats and uses 0 for
    // that. In both, -1 loops without end.
    if (Mix_Music* m = music(path)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudioPlayer::stopMusic(bool keepLoaded) {
    if (!open_) return;
    Mix_HaltMusic();
    // Clearing also forgets failed entries, so the next playMusic tries those files again.
    if (!keepLoaded) {
        for (auto& [path, m] : music_) {
            if (m) Mix_FreeMusic(m);
        }
        music_.clear();
    }
}

void SdlAudioPlayer::setMusicVolume(float volume) {
    gameMusicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
}

void SdlAudioPlayer::applyMusicVolume() {
    if (!open_) return;
    Mix_VolumeMusic(static_cast<int>(std::lround(gameMusicVolume_ * musicScale_ * MIX_MAX_VOLUME)));
}

void SdlAudioPlayer::setVolumes(float music, float effects) {
    musicScale_ = std::clamp(music, 0.0f, 1.0f);
    applyMusicVolume();
    if (open_) Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(effects, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioPlayer::fadeOut() {
    limiter_.fadeTarget = 0.0f;
    // The device asks for a buffer (1024 frames) at a time: two of them at most, unless it stalls.
    const Uint64 until = SDL_GetTicks64() + 100;
    while (limiter_.fadeGain.load() > 0.0f && SDL_GetTicks64() < until) SDL_Delay(1);
}

void SdlAudioPlayer::pauseAll() {
    if (!open_) return;
    fadeOut();
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudioPlayer::resumeAll() {
    if (!open_) return;
    // Let go first, then fade in: a buffer mixed in between is still silent.
    Mix_ResumeMusic();
    Mix_Resume(-1);
    limiter_.fadeTarget = 1.0f;
}

void SdlAudioPlayer::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    // The mixer has no pitch control; the game only ever asks for the recorded pitch.
    if (!open_) return;
    Mix_Chunk* c = effect(path);
    if (!c) return;
    Voice& voice = voices_[path];
    const Uint64 now = SDL_GetTicks64();
    const bool sounding = voice.channel >= 0 && Mix_Playing(voice.channel) && Mix_GetChunk(voice.channel) == c;
    const bool sameSound = voice.askedAt != 0 && now - voice.askedAt < kSameSoundMs;
    voice.askedAt = now;
    if (sameSound) return;
    // Its own channel again while it still sounds (from the top), else any free one.
    const int channel = Mix_PlayChannel(sounding ? voice.channel : -1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: drop the effect rather than cut another
    voice.channel = channel;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudioPlayer::limit(void* state, Uint8* stream, int length) {
    // Instant attack (a frame over the ceiling is turned down on that very frame), smooth release;
    // then the fade.
    auto& limiter = *static_cast<Limiter*>(state);
    const float target = limiter.fadeTarget.load();
    float fade = limiter.fadeGain.load();
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float)) / limiter.channels;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + f * limiter.channels;
        float peak = 0.0f;
        for (int c = 0; c < limiter.channels; ++c) peak = std::max(peak, std::fabs(frame[c] * kMixLevel));
        const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
        limiter.gain = needed < limiter.gain ? needed : limiter.gain + (1.0f - limiter.gain) * limiter.release;
        if (limiter.gain > needed) limiter.gain = needed;
        fade = fade < target ? std::min(target, fade + limiter.fadeStep) : std::max(target, fade - limiter.fadeStep);
        for (int c = 0; c < limiter.channels; ++c) frame[c] *= kMixLevel * limiter.gain * fade;
    }
    limiter.fadeGain = fade;
}

int SdlAudioPlayer::voicesPlaying(const std::string& path) const {
    const auto found = effects_.find(path);
    if (!open_ || found == effects_.end() || !found->second) return 0;
    int voices = 0;
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == found->second) ++voices;
    }
    return voices;
}

void SdlAudioPlayer::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace sdl
