// The floor of the desktop player's start: a bare SDL program that opens the same window with the
// same renderer and uploads the same textures (each picture decoded, scaled to the size the player
// uploads it at, the same part of it uploaded), drawing the first frame's textures and showing
// them, then dropping them for the textures the player drew in its last frame (a stage's) and
// showing those: the least a program that shows the two frames holds. It prints when its first frame was shown and its peak memory, in the
// player's --bench format, so tests/bench/desktop_start can set the two side by side.
//   bare-window WIDTH HEIGHT UPLOADS_FILE ASSET_DIR
// UPLOADS_FILE holds the player's "upload WHEN SCALED_W SCALED_H X Y W H PATH" lines, WHEN 1 for
// the first frame's textures, 2 for the last frame's, 0 for the others (not uploaded here).
#include <SDL.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Upload {
    int when = 0;
    int scaledWidth = 0, scaledHeight = 0;
    SDL_Rect part{};
    std::string path;
};

std::vector<Upload> readUploads(const char* file) {
    std::vector<Upload> uploads;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word;
        Upload u;
        if (fields >> word >> u.when >> u.scaledWidth >> u.scaledHeight >> u.part.x >> u.part.y >> u.part.w >> u.part.h >>
                u.path &&
            word == "upload") {
            uploads.push_back(u);
        }
    }
    return uploads;
}

// Decoded, scaled to the player's size, and the player's part of it made a texture.
SDL_Texture* upload(SDL_Renderer* renderer, const std::string& assets, const Upload& u) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load((assets + "/" + u.path).c_str(), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, u.scaledWidth, u.scaledHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(full, nullptr, scaled, nullptr);
    SDL_FreeSurface(full);
    stbi_image_free(pixels);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, u.part.w, u.part.h);
    if (texture) {
        const auto* first = static_cast<const Uint8*>(scaled->pixels) + u.part.y * scaled->pitch + u.part.x * 4;
        SDL_UpdateTexture(texture, nullptr, first, scaled->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(scaled);
    return texture;
}

void show(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures) {
    SDL_RenderClear(renderer);
    for (SDL_Texture* t : textures) {
        if (t) SDL_RenderCopy(renderer, t, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    const Uint64 started = SDL_GetPerformanceCounter();
    if (argc != 5) {
        std::fprintf(stderr, "usage: bare-window WIDTH HEIGHT UPLOADS_FILE ASSET_DIR\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const std::vector<Upload> uploads = readUploads(argv[3]);
    const std::string assets = argv[4];
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                    : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<SDL_Texture*> textures;
    for (const Upload& u : uploads) {
        if (u.when == 1) textures.push_back(upload(renderer, assets, u));
    }
    show(renderer, textures);
    const Uint64 firstShown = SDL_GetPerformanceCounter();
    for (SDL_Texture* t : textures) {
        if (t) SDL_DestroyTexture(t);
    }
    textures.clear();
    for (const Upload& u : uploads) {
        if (u.when == 2) textures.push_back(upload(renderer, assets, u));
    }
    show(renderer, textures);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first_frame_seconds %.4f\n",
                static_cast<double>(firstShown - started) / static_cast<double>(SDL_GetPerformanceFrequency()));
    std::printf("peak_rss_kib %ld\n", usage.ru_maxrss);
    for (SDL_Texture* t : textures) {
        if (t) SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
