// The whole game in a real window, measured from inside: start-up to the first frame on the
// screen, CPU use on the title screen and while playing, the frame rate and its gaps, the key
// latency and the peak memory. Run by bench/run.sh under Xvfb; prints one "name value" per line.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "backend.h"
#include "button.h"
#include "flea.h"
#include "rtl.h"
#include "timer.h"
#include "unit1.h"
#include "unit2.h"
#include "virtual_keys.h"

namespace {

double monoMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The system clock, noting when each game frame reads the date-time (once per frame).
class FrameClock : public rtl::ClockSource {
public:
    explicit FrameClock(rtl::ClockSource& system) : system_(system) {}
    double nowDays() override {
        frames.push_back(monoMs());
        if (onFrame) onFrame();
        return system_.nowDays();
    }
    std::function<void()> onFrame;
    std::uint32_t tickCount() override { return system_.tickCount(); }
    double monotonicMs() override { return system_.monotonicMs(); }
    std::vector<double> frames;

private:
    rtl::ClockSource& system_;
};

// The real backend with its window system wrapped, noting presents and slipping in key
// presses when asked; text, sound and the dialog are the real backend's own, untouched.
class ProbeBackend : public platform::Backend, public platform::WindowSystem {
public:
    explicit ProbeBackend(std::unique_ptr<platform::Backend> inner)
        : inner_(std::move(inner)), windows_(inner_->windowSystem()) {}
    platform::WindowSystem& windowSystem() override { return *this; }
    platform::TextService& text() override { return inner_->text(); }
    platform::SoundService& sound() override { return inner_->sound(); }
    platform::DialogService& dialogs() override { return inner_->dialogs(); }

    platform::WindowId createWindow(const std::string& t, platform::Bounds b, bool bl) override {
        return windows_.createWindow(t, b, bl);
    }
    void showWindow(platform::WindowId w, bool m) override { windows_.showWindow(w, m); }
    void hideWindow(platform::WindowId w) override { windows_.hideWindow(w); }
    void setWindowBounds(platform::WindowId w, platform::Bounds b) override {
        windows_.setWindowBounds(w, b);
    }
    platform::Bounds windowBounds(platform::WindowId w) override { return windows_.windowBounds(w); }
    void destroyWindow(platform::WindowId w) override { windows_.destroyWindow(w); }
    void present(platform::WindowId w, const TBitmap& frame,
                 const std::vector<platform::Bounds>& changed) override {
        windows_.present(w, frame, changed);
        presented();
    }
    Pixel* frameMemory(platform::WindowId w, int width, int height) override {
        return windows_.frameMemory(w, width, height);
    }
    platform::Bounds usableScreenBounds() override { return windows_.usableScreenBounds(); }
    void presented() {
        const double t = monoMs();
        if (firstPresentMs < 0) firstPresentMs = t;
        if (onPresent) onPresent(t);
    }
    bool waitEvent(platform::Event& e, int timeoutMs) override {
        if (pendingKey != 0) {
            e = platform::Event{};
            e.kind = platform::EventKind::KeyDown;
            e.window = Form1 ? Form1->window() : 0;
            e.key = pendingKey;
            pendingKey = 0;
            return true;
        }
        return windows_.waitEvent(e, timeoutMs);
    }

    double firstPresentMs = -1;
    std::function<void(double)> onPresent;
    int pendingKey = 0;

private:
    std::unique_ptr<platform::Backend> inner_;
    platform::WindowSystem& windows_;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char** argv) {
    const double titleSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const double playSeconds = argc > 2 ? std::atof(argv[2]) : 30.0;
    // bench/run.sh passes the moment before exec, in the same monotonic clock.
    const char* t0env = std::getenv("PROBE_T0_MS");
    const double t0 = t0env ? std::atof(t0env) : monoMs();

    FrameClock clock(rtl::clockSource());
    rtl::setClockSource(&clock);
    auto probe = std::make_unique<ProbeBackend>(platform::makeDefaultBackend());
    ProbeBackend& backend = *probe;
    platform::setBackend(std::move(probe));

    double titleCpu0 = 0, titleWall0 = 0, playCpu0 = 0, playWall0 = 0, playCpu1 = 0, playWall1 = 0;
    std::size_t playFrame0 = 0, playFrame1 = 0;
    std::vector<double> latencies;
    double keyAt = -1;

    TTimer* script = makeOwned<TTimer>(Application);
    script->SetInterval(100);
    script->OnTimer = [&](TObject*) {
        const double now = monoMs();
        if (Form2 && Form2->showing()) {
            if (titleWall0 == 0) {
                titleWall0 = now;
                titleCpu0 = cpuMs();
            } else if (now - titleWall0 >= titleSeconds * 1000.0) {
                // The title's own cost ends here; "Start Game".
                titleCpu0 = cpuMs() - titleCpu0;
                titleWall0 = now - titleWall0;
                Form2->Button1->click();
            }
            return;
        }
        if (!Form1 || Form1->SchetchikZaderj <= 10) return;
        if (playWall0 == 0) {
            playWall0 = now;
            playCpu0 = cpuMs();
            playFrame0 = clock.frames.size();
        }
        TFlea& flea = *Form1->Flea;
        if (flea.Dead) {
            std::uint16_t enter = VK_RETURN;
            Form1->FormKeyDown(Form1, enter, 0);
        } else if (keyAt < 0 && !flea.Jump && !flea.JumpForward && !flea.JumpBack && !flea.Hited &&
                   Form1->ButtonRefreshTimer == 0 && flea.Y == 540.0) {
            keyAt = now; // an Up through the real event path
            backend.pendingKey = VK_UP;
        }
        if (now - playWall0 >= playSeconds * 1000.0) {
            playCpu1 = cpuMs();
            playWall1 = now;
            playFrame1 = clock.frames.size();
            Form1->Close();
        }
    };
    // A frame that begins with the flea off the ground after a key is the one that shows the
    // jump; its present ends the key's road to the screen.
    bool showsJump = false;
    clock.onFrame = [&] {
        if (keyAt >= 0 && Form1 && Form1->Flea && Form1->Flea->Y < 540.0) showsJump = true;
    };
    backend.onPresent = [&](double t) {
        if (!showsJump) return;
        latencies.push_back(t - keyAt);
        showsJump = false;
        keyAt = -1;
    };

    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();

    std::vector<double> gaps;
    for (std::size_t i = playFrame0 + 1; i < playFrame1; ++i)
        gaps.push_back(clock.frames[i] - clock.frames[i - 1]);
    const double playMs = playWall1 - playWall0;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("startup_ms %.1f\n", backend.firstPresentMs - t0);
    std::printf("title_cpu_percent %.2f\n", 100.0 * titleCpu0 / std::max(1.0, titleWall0));
    std::printf("play_cpu_percent %.2f\n", 100.0 * (playCpu1 - playCpu0) / std::max(1.0, playMs));
    std::printf("frames_per_second %.2f\n", 1000.0 * double(gaps.size()) / std::max(1.0, playMs));
    std::printf("frame_gap_p50_ms %.2f\n", percentile(gaps, 0.50));
    std::printf("frame_gap_p99_ms %.2f\n", percentile(gaps, 0.99));
    std::printf("frame_gap_max_ms %.2f\n", gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end()));
    std::printf("key_to_screen_p50_ms %.1f\n", percentile(latencies, 0.5));
    std::printf("key_to_screen_max_ms %.1f\n",
                latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()));
    std::printf("key_samples %zu\n", latencies.size());
    std::printf("peak_rss_mb %.1f\n", double(u.ru_maxrss) / 1024.0);
    return 0;
}
