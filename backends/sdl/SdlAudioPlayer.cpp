/*
 * Plays music and sound effects through SDL2_mixer, loading each file when it is first asked for.
 * The constructor opens the device and sets `open_`; the playing, stopping and volume methods do
 * nothing without it. Music and effects have separate caches that own the loaded sounds, where
 * null marks a failed load. Sounds are halted before they are freed, and freed before the mixer
 * closes.
 */
#include "backends/sdl/SdlAudioPlayer.h"

#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
// The number of effects that can sound at once. With 16 playing, a 17th is dropped, and a looping
// effect holds its channel until it is halted.
constexpr int kEffectChannels = 16;
}

SdlAudioPlayer::SdlAudioPlayer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("AUDIO: no audio device (%s); the game stays silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("AUDIO: cannot open the audio device (%s); the game stays silent", Mix_GetError());
        // Balances the SDL_InitSubSystem above, since the destructor returns early when `open_` is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    open_ = true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!open_) return;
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
    Sound* loaded = file.empty() ? nullptr : load(file.c_str());
    if (!loaded) engine::log("AUDIO: cannot play %s '%s': %s", kind, path.c_str(), Mix_GetError());
    // Stores null too, so a missing file is neither searched for nor logged again while its entry
    // lasts.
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
    if (!open_) return;
    // Scales 0..1 to the mixer's 0..128: 0.5 gives 64.
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioPlayer::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    // The mixer has no pitch control; the game only ever asks for the recorded pitch.
    if (!open_) return;
    Mix_Chunk* c = effect(path);
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: drop the effect rather than cut another
    // A channel keeps its volume after a sound ends, so it is set for each effect.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives left 128 and right
    // 255, pan -1 gives left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudioPlayer::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace sdl
