// ninefold_bare: the bare SDL2 program the game's whole-process figures are measured against. In a
// window it clears and presents at 60 frames a second, as the simplest game loop would (the idle
// reference); with --screenshot it draws one frame off screen and writes it as a PNG (the screenshot
// reference). --log-presents writes the same lines as `ninefold play --log-presents`.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// With the defaults, zero seconds means no time limit and an empty screenshot path selects the
// window.
struct Options {
    int width = 450;
    int height = 800;
    double seconds = 0;
    std::string screenshot;
    bool logPresents = false;
};

// A value option takes the next argument through ++i. As the last argument it has none, fails its
// test and falls through to false, so a trailing "--width" ends in the usage text.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--width" && more) o.width = std::atoi(argv[++i]);
        else if (a == "--height" && more) o.height = std::atoi(argv[++i]);
        else if (a == "--seconds" && more) o.seconds = std::atof(argv[++i]);
        else if (a == "--screenshot" && more) o.screenshot = argv[++i];
        else if (a == "--log-presents") o.logPresents = true;
        else return false;
    }
    // atoi turns text without a leading number into 0, so "--width abc" is rejected here along
    // with negative sizes.
    return o.width > 0 && o.height > 0;
}

int Screenshot(const Options& o) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "ninefold_bare: no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 128, 0, 255);
    SDL_RenderClear(renderer);
    // SDL may queue draw commands, and the PNG is made from the surface's pixels directly, so the
    // clear must be carried out first.
    SDL_RenderFlush(renderer);
    const bool ok = IMG_SavePNG(surface, o.screenshot.c_str()) == 0;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    if (!ok) std::fprintf(stderr, "ninefold_bare: %s not written: %s\n", o.screenshot.c_str(), IMG_GetError());
    return ok ? 0 : 1;
}

int Window(const Options& o) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ninefold_bare: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("ninefold_bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                          o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // Retries without acceleration or vsync, but only if the window exists, so that SDL_GetError
    // still explains a failed window.
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "ninefold_bare: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    using clock = std::chrono::steady_clock;
    // The cast truncates to whole clock ticks: on a nanosecond clock a frame is 16,666,666 ns.
    const auto frame = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const auto begin = clock::now();
    auto since = begin;
    long presents = 0, logged = 0;
    for (bool running = true; running;) {
        const auto now = clock::now();
        SDL_Event e;
        // A quit only clears the flag, so the current frame is still drawn and presented before
        // the loop ends.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 128, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        // The count rises with or without logging. Restarting the interval here keeps setup and
        // the first present out of the first rate.
        if (++presents == 1 && o.logPresents) {
            std::fprintf(stderr, "ninefold: first frame presented\n");
            since = clock::now();
            logged = presents;
        }
        const double held = std::chrono::duration<double>(clock::now() - since).count();
        // Dividing by the time really held keeps a late check honest: 61 presents in 1.02 s log as
        // 59.80.
        if (o.logPresents && held >= 1) {
            std::fprintf(stderr, "ninefold: %.2f presents/s\n", static_cast<double>(presents - logged) / held);
            since = clock::now();
            logged = presents;
        }
        if (o.seconds > 0 && std::chrono::duration<double>(clock::now() - begin).count() >= o.seconds) break;
        // The deadline counts from this frame's start, so drawing time shortens the sleep. A frame
        // that overran does not sleep, and the next one starts a fresh deadline without catching
        // up.
        std::this_thread::sleep_until(now + frame);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: ninefold_bare [--width N] [--height N] [--seconds S] [--log-presents] "
                             "[--screenshot PATH]\n");
        return 2;
    }
    // A screenshot path wins over the window, and the seconds and logging options then have no
    // effect.
    return o.screenshot.empty() ? Window(o) : Screenshot(o);
}
