// What one game frame costs: the real frame handler on the real pictures, headless, against
// the floor of copying the 1280 x 668 frame buffer once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "application.h"
#include "flea.h"
#include "game_harness.h"
#include "virtual_keys.h"

namespace {

constexpr int kFieldWidth = 1280, kFieldHeight = 668;

void FrameBufferCopy(benchmark::State& state) {
    std::vector<Pixel> from(std::size_t(kFieldWidth) * kFieldHeight, 0xFF336699u);
    std::vector<Pixel> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FrameBufferCopy);

// One harness for all runs: the start-up (title screen included) is done once.
GameHarness& game() {
    static GameHarness* harness = [] {
        auto* g = new GameHarness();
        g->start();
        g->skipComic();
        return g;
    }();
    return *harness;
}

void GameFrame(benchmark::State& state) {
    GameHarness& g = game();
    for (auto _ : state) {
        // Keep the flea alive and jumping so every step of the frame does its work.
        if (g.form().Flea->Dead) g.key(VK_RETURN);
        g.key(VK_UP);
        g.tick();
    }
}
BENCHMARK(GameFrame);

// The frame as the window gets it: the game frame plus composing the form's controls.
void GameFrameComposed(benchmark::State& state) {
    GameHarness& g = game();
    for (auto _ : state) {
        if (g.form().Flea->Dead) g.key(VK_RETURN);
        g.key(VK_UP);
        g.tick();
        g.form().compose();
    }
}
BENCHMARK(GameFrameComposed);

// Composing the play screen's controls into the window's frame, with no game step between.
void ComposeOnly(benchmark::State& state) {
    GameHarness& g = game();
    g.tick();
    for (auto _ : state) {
        g.form().invalidateFrame();
        g.form().compose();
    }
}
BENCHMARK(ComposeOnly);

} // namespace

BENCHMARK_MAIN();
