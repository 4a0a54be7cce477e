// The Windows backend on a real (or Wine's) window system: messages into events, key codes,
// font substitution, GDI text, windows made, placed, shown and destroyed, waiting, and the
// error dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>

#include "canvas.h"
#include "present_whole.h"
#include "virtual_keys.h"
#include "win32_backend.h"
#include "win32_keys.h"
#include "win32_text.h"

using platform::alphaOf;

// The user32 calls that read and answer a message box from outside it, declared here as the
// suite keeps <windows.h> out.
extern "C" {
// Exercises the Win32 backend against live windows, while the key and font rules are checked from
// tables without one. Messages go straight into handleMessage and come out of waitEvent as events;
// presented frames are read back with GetPixel. The error dialog holds up the thread that shows
// it, so a second thread finds the box, reads its controls and posts the button press. Fixture
// tests each get a backend of their own, but within a test the order of calls matters, since later
// checks read what earlier presents and moves left.
__declspec(dllimport) HWND__* __stdcall FindWindowW(const wchar_t* className, const wchar_t* title);
__declspec(dllimport) int __stdcall EnumChildWindows(HWND__* parent,
                                                     int(__stdcall* each)(HWND__*, std::intptr_t),
                                                     std::intptr_t data);
__declspec(dllimport) int __stdcall GetClassNameW(HWND__* window, wchar_t* name, int size);
__declspec(dllimport) int __stdcall GetWindowTextW(HWND__* window, wchar_t* text, int size);
__declspec(dllimport) int __stdcall GetDlgCtrlID(HWND__* control);
struct HDC__;
__declspec(dllimport) HDC__* __stdcall GetDC(HWND__* window);
__declspec(dllimport) int __stdcall ReleaseDC(HWND__* window, HDC__* dc);
__declspec(dllimport) unsigned long __stdcall GetPixel(HDC__* dc, int x, int y);
__declspec(dllimport) int __stdcall RedrawWindow(HWND__* window, const void* rect, void* region,
                                                 unsigned flags);
__declspec(dllimport) int __stdcall PostMessageW(HWND__* window, unsigned message, std::uintptr_t wParam,
                                                 std::intptr_t lParam);
}

namespace {

using platform::Bounds;
using platform::ErrorAnswer;
using platform::Event;
using platform::EventKind;
using platform::FontSpec;
using platform::win32::chooseFont;
using platform::win32::FontChoice;
using platform::win32::Win32Backend;

// The few message numbers the tests hand to the window procedure's handler.
constexpr unsigned wmSize = 0x0005, wmClose = 0x0010, wmKeyDown = 0x0100, wmLButtonDown = 0x0201,
                   wmLButtonUp = 0x0202, wmRButtonDown = 0x0204;

// Packs two 16-bit halves as mouse and size messages do, x low and y high. The casts keep a
// negative x out of y's half: (-5, 40) gives 0x0028FFFB, and (640, 480) gives 0x01E00280.
std::intptr_t pointParam(int x, int y) {
    return std::intptr_t((std::uint32_t(std::uint16_t(y)) << 16) | std::uint16_t(x));
}

// A key message's lParam carries the repeat count in its low word and the scan code in bits 16 to
// 23. Bit 30 is set when the key was already down: 0x40480001 has it, 0x00480001 does not. The key
// itself comes from wParam.
TEST(Win32KeysTest, VirtualKeyCodesPassThroughAndBit30MarksARepeat) {
    struct Case {
        std::uintptr_t vk;
        std::intptr_t lParam;
        int key;
        bool repeat;
    };
    const Case cases[] = {
        {VK_UP, 0x00480001, VK_UP, false},         // Up, first press
        {VK_UP, 0x40480001, VK_UP, true},          // Up, held
        {VK_LEFT, 0x004B0001, VK_LEFT, false},     // Left
        {VK_RIGHT, 0x404D0001, VK_RIGHT, true},    // Right, held
        {VK_RETURN, 0x001C0001, VK_RETURN, false}, // Enter
        {VK_ESCAPE, 0x00010001, VK_ESCAPE, false}, // Esc
        {0x41, 0x7FFFFFFF, 0x41, true},            // every other flag set too
        {0x10026, 0x00000001, VK_UP, false},       // only the low word of wParam is the key
    };
    for (const Case& c : cases) {
        const Event e = platform::win32::keyDownEvent(7, c.vk, c.lParam);
        EXPECT_EQ(e.kind, EventKind::KeyDown);
        EXPECT_EQ(e.window, 7);
        EXPECT_EQ(e.key, c.key) << c.vk;
        EXPECT_EQ(e.repeat, c.repeat) << std::hex << c.lParam;
    }
}

TEST(Win32FontTest, AbsentFamiliesGetTheirSubstitutes) {
    struct Case {
        const char* asked;
        bool bold;
        std::set<std::string> installed;
        FontChoice expected;
    };
    const std::set<std::string> liberation = {"Liberation Serif", "Liberation Sans"};
    // An installed family is taken with the boldness asked for. Otherwise Times New Roman,
    // Elephant and Cooper Black go to Liberation Serif, the last two made bold, and the other
    // names go to Liberation Sans. When the substitute is absent too the family is empty, never
    // the other Liberation one. The serif flag follows the name asked for, so it holds even when
    // no family is found.
    const Case cases[] = {
        {"Times New Roman", false, {"Times New Roman"}, {"Times New Roman", false, true}},
        {"Times New Roman", false, liberation, {"Liberation Serif", false, true}},
        {"Times New Roman", true, liberation, {"Liberation Serif", true, true}},
        {"times new roman", false, liberation, {"Liberation Serif", false, true}},
        {"Elephant", false, liberation, {"Liberation Serif", true, true}},
        {"Elephant", false, {"Elephant"}, {"Elephant", false, true}},
        {"Cooper Black", false, liberation, {"Liberation Serif", true, true}},
        {"Cooper Black", false, {}, {"", true, true}},
        {"Times New Roman", false, {"Liberation Sans"}, {"", false, true}},
        {"default", false, liberation, {"Liberation Sans", false, false}},
        {"default", true, {}, {"", true, false}},
        {"Tahoma", false, {"Tahoma", "Liberation Sans"}, {"Tahoma", false, false}},
        {"No Such Family", false, liberation, {"Liberation Sans", false, false}},
    };
    for (const Case& c : cases) {
        FontSpec spec;
        spec.name = c.asked;
        spec.bold = c.bold;
        // The set takes the place of the system's font list, so the results do not depend on the
        // machine's fonts.
        const FontChoice got =
            chooseFont(spec, [&](const std::string& name) { return c.installed.count(name) > 0; });
        EXPECT_EQ(got.family, c.expected.family) << c.asked;
        EXPECT_EQ(got.bold, c.expected.bold) << c.asked;
        EXPECT_EQ(got.serif, c.expected.serif) << c.asked;
    }
}

TEST(Win32TextTest, LinesAreMeasuredAndDrawnInTheAskedColour) {
    platform::win32::GdiText text;
    EXPECT_FALSE(text.installed("No Such Family 4711"));
    const FontSpec font{"Times New Roman", 32, false};
    const platform::TextMetrics shortLine = text.measureText("Exit", font);
    const platform::TextMetrics longLine = text.measureText("Start Game", font);
    EXPECT_GT(shortLine.width, 0);
    EXPECT_GT(longLine.width, shortLine.width);
    EXPECT_GE(shortLine.height, 32); // the full cell: the em height and some leading
    EXPECT_LT(shortLine.height, 64);
    EXPECT_EQ(text.measureText("", font).width, 0);

    const TColor red = 0x0000D5; // 0x00BBGGRR
    const TBitmap drawn = text.renderText("Loser", FontSpec{"Cooper Black", 40, false}, red);
    // Both calls get the same spec, so the sizes must agree even where a substitute is used for
    // Cooper Black.
    const platform::TextMetrics size = text.measureText("Loser", FontSpec{"Cooper Black", 40, false});
    ASSERT_EQ(drawn.Width(), size.width);
    ASSERT_EQ(drawn.Height(), size.height);
    int solid = 0, clear = 0;
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
            // Soft edges must show in the alpha alone. At alpha 128 a pixel still has to hold the
            // full 0xD5; a colour scaled by its alpha would be near 0x6B and fail. Red is the low
            // byte of the TColor asked for, but bits 16 to 23 of a Pixel.
            const Pixel p = drawn.pixel(x, y);
            if (alphaOf(p) == 0)
                ++clear;
            else
                EXPECT_EQ(p & 0x00FFFFFFu, 0x00D50000u) << x << "," << y; // only the ink's colour
            if (alphaOf(p) == 255) ++solid;
        }
    // A wholly clear bitmap would pass the colour check above, and so would a filled block, so
    // both ink and background must be found.
    EXPECT_GT(solid, 0);
    EXPECT_GT(clear, 0);
    EXPECT_EQ(text.renderText("", font, red).Width(), 0);
}

class Win32BackendTest : public ::testing::Test {
protected:
    Win32Backend backend;
};

TEST_F(Win32BackendTest, WindowsGetTheirClientSizeAtTheirPositionAndGoAway) {
    const Bounds design{238, 3, 1024, 668};
    const platform::WindowId popup = backend.createWindow("Form1", design, true);
    const platform::WindowId framed = backend.createWindow("Framed", {100, 80, 400, 300}, false);
    ASSERT_NE(backend.handle(popup), nullptr);
    for (const auto& [id, expected] :
         {std::pair{popup, design}, std::pair{framed, Bounds{100, 80, 400, 300}}}) {
        // False shows the window at its own size; true maximises it. The bounds are read after
        // showing, so showing must not move or resize it.
        backend.showWindow(id, false);
        const Bounds got = backend.windowBounds(id);
        EXPECT_EQ(got.left, expected.left) << id;
        EXPECT_EQ(got.top, expected.top) << id;
        EXPECT_EQ(got.width, expected.width) << id;
        EXPECT_EQ(got.height, expected.height) << id;
    }

    backend.setWindowBounds(popup, {10, 20, 300, 200});
    const Bounds moved = backend.windowBounds(popup);
    EXPECT_EQ(moved.left, 10);
    EXPECT_EQ(moved.top, 20);
    EXPECT_EQ(moved.width, 300);
    EXPECT_EQ(moved.height, 200);

    // Frames of the window's size, of another size and of none are all shown without fault.
    presentWhole(backend, popup, TBitmap(300, 200, 0xFF3366CCu));
    presentWhole(backend, popup, TBitmap(50, 400, 0xFF000000u));
    presentWhole(backend, popup, TBitmap());
    backend.hideWindow(popup);
    presentWhole(backend, popup, TBitmap(300, 200, 0xFFFFFFFFu));

    // Our own moves and shows are no news: nothing waits in the queue.
    Event event;
    // Only Resized is ruled out; events of other kinds may come from the window system and are
    // drained until the queue is empty.
    while (backend.waitEvent(event, 0))
        EXPECT_NE(event.kind, EventKind::Resized);

    // From here the id must behave as that of no window: a null handle, bounds of zero width, and
    // presents and a second destroy that do no harm.
    backend.destroyWindow(popup);
    EXPECT_EQ(backend.handle(popup), nullptr);
    EXPECT_EQ(backend.windowBounds(popup).width, 0);
    presentWhole(backend, popup, TBitmap(10, 10)); // a window that is gone is ignored
    backend.destroyWindow(popup);
}

// What the window shows at (x, y), as 0x00RRGGBB like our pixels.
std::uint32_t shownAt(HWND__* window, int x, int y) {
    HDC__* dc = GetDC(window);
    // GetPixel returns 0xFFFFFFFF for a point outside the visible region. That turns into white
    // here, which is none of the colours the tests expect.
    const unsigned long bgr = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    // GDI gives 0x00BBGGRR, so the outer bytes change places: blue arrives as 0x00FF0000 and
    // leaves as 0x000000FF.
    return std::uint32_t(((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu));
}

// A present sends only the parts it is told changed, and a repaint by the window system shows
// what the window showed, also for a frame composed in the window's own memory.
TEST_F(Win32BackendTest, APresentSendsOnlyTheChangedPartsAndARepaintShowsWhatWasShown) {
    constexpr std::uint32_t red = 0xFF0000u, blue = 0x0000FFu, green = 0x00FF00u;
    const platform::WindowId id = backend.createWindow("Parts", {40, 40, 64, 48}, true);
    backend.showWindow(id, false);
    HWND__* hwnd = backend.handle(id);
    presentWhole(backend, id, TBitmap(64, 48, 0xFF000000u | red));
    ASSERT_EQ(shownAt(hwnd, 50, 40), red) << "a whole frame is shown";
    // A frame that differs everywhere, said to have changed only in one part: only that part goes.
    backend.present(id, TBitmap(64, 48, 0xFF000000u | blue), {Bounds{8, 8, 16, 16}});
    // (10, 10) lies in the part, which spans 8 to 23 both ways. (50, 40) lies outside it and must
    // keep the first frame's red, though the second frame is blue there.
    EXPECT_EQ(shownAt(hwnd, 10, 10), blue);
    EXPECT_EQ(shownAt(hwnd, 50, 40), red) << "a part not said to change was sent";
    // RDW_UPDATENOW has the window painted before the call returns, so the reads below see the
    // repaint without a message loop.
    RedrawWindow(hwnd, nullptr, nullptr, 0x0001u | 0x0100u); // RDW_INVALIDATE | RDW_UPDATENOW
    EXPECT_EQ(shownAt(hwnd, 10, 10), blue) << "the repaint lost the part";
    EXPECT_EQ(shownAt(hwnd, 50, 40), red) << "the repaint showed what was never presented";

    Pixel* memory = backend.frameMemory(id, 64, 48);
    ASSERT_NE(memory, nullptr);
    // FillRect on this bitmap writes straight into the window's memory, so the present below gets
    // the window's own frame as its source. The blue part sent earlier must still show afterwards.
    TBitmap composed = TBitmap::over(memory, 64, 48);
    composed.Canvas()->FillRect(TRect{30, 20, 40, 30}, 0x0000FF00u); // TColor: green
    backend.present(id, composed, {Bounds{30, 20, 10, 10}});
    EXPECT_EQ(shownAt(hwnd, 35, 25), green);
    EXPECT_EQ(shownAt(hwnd, 10, 10), blue);
    RedrawWindow(hwnd, nullptr, nullptr, 0x0001u | 0x0100u);
    EXPECT_EQ(shownAt(hwnd, 35, 25), green) << "the repaint lost what was composed in the memory";
    EXPECT_EQ(shownAt(hwnd, 50, 40), red);
    backend.destroyWindow(id);
}

TEST_F(Win32BackendTest, AMaximisedPopupFillsTheWorkArea) {
    // The work area leaves out the taskbar, which a maximised window without a frame could
    // otherwise cover.
    const Bounds work = backend.usableScreenBounds();
    ASSERT_GT(work.width, 0);
    ASSERT_GT(work.height, 0);
    const platform::WindowId title = backend.createWindow("Form2", {0, 0, 320, 240}, true);
    backend.showWindow(title, true);
    const Bounds got = backend.windowBounds(title);
    EXPECT_EQ(got.left, work.left);
    EXPECT_EQ(got.top, work.top);
    EXPECT_EQ(got.width, work.width);
    EXPECT_EQ(got.height, work.height);
}

TEST_F(Win32BackendTest, MessagesBecomeEventsInTheirOrder) {
    const platform::WindowId id = backend.createWindow("Form1", {0, 0, 200, 100}, true);
    // The messages go in directly, without the window system. Creating the window must leave no
    // event behind, as the first one read has to be this KeyDown.
    backend.handleMessage(id, wmKeyDown, VK_UP, 0x40000001);
    backend.handleMessage(id, wmLButtonDown, 0, pointParam(12, 34));
    // The low word is 0xFFFB and must be read as signed; unsigned, x would come out as 65531.
    backend.handleMessage(id, wmLButtonUp, 0, pointParam(-5, 40)); // released left of the window
    backend.handleMessage(id, wmRButtonDown, 0, pointParam(1, 2));
    backend.handleMessage(id, wmSize, 0, pointParam(640, 480));
    backend.handleMessage(id, wmClose, 0, 0);

    struct Expected {
        EventKind kind;
        int key, x, y, button, width, height;
    };
    // The left button is 1 and the right one 3. Fields that a kind does not use must be 0.
    const Expected expected[] = {
        {EventKind::KeyDown, VK_UP, 0, 0, 0, 0, 0}, {EventKind::MouseDown, 0, 12, 34, 1, 0, 0},
        {EventKind::MouseUp, 0, -5, 40, 1, 0, 0},   {EventKind::MouseDown, 0, 1, 2, 3, 0, 0},
        {EventKind::Resized, 0, 0, 0, 0, 640, 480}, {EventKind::CloseRequested, 0, 0, 0, 0, 0, 0},
    };
    for (const Expected& e : expected) {
        Event got;
        ASSERT_TRUE(backend.waitEvent(got, 0));
        EXPECT_EQ(got.kind, e.kind);
        EXPECT_EQ(got.window, id);
        EXPECT_EQ(got.key, e.key);
        EXPECT_EQ(got.x, e.x);
        EXPECT_EQ(got.y, e.y);
        EXPECT_EQ(got.button, e.button);
        EXPECT_EQ(got.width, e.width);
        EXPECT_EQ(got.height, e.height);
    }
    EXPECT_TRUE(backend.handleMessage(id, wmKeyDown, VK_RETURN, 0));
    Event enter;
    ASSERT_TRUE(backend.waitEvent(enter, -1)); // a queued event is returned without waiting
    EXPECT_EQ(enter.key, VK_RETURN);
}

TEST_F(Win32BackendTest, WaitingWithNothingToComeTimesOut) {
    backend.createWindow("Form1", {0, 0, 200, 100}, true);
    Event event;
    EXPECT_FALSE(backend.waitEvent(event, 0));
    EXPECT_FALSE(backend.waitEvent(event, 20));
    EXPECT_EQ(event.kind, EventKind::None);
}

// What a message box shows: its text and its OK (1) and Cancel (2) buttons' captions.
struct BoxContent {
    std::wstring text, ok, cancel;
};

int __stdcall readControl(HWND__* control, std::intptr_t data) {
    auto& content = *reinterpret_cast<BoxContent*>(data);
    wchar_t className[32] = {}, caption[1024] = {};
    GetClassNameW(control, className, 32);
    GetWindowTextW(control, caption, 1024);
    const std::wstring kind = className;
    if (kind == L"Button" && GetDlgCtrlID(control) == 1) content.ok = caption;
    if (kind == L"Button" && GetDlgCtrlID(control) == 2) content.cancel = caption;
    // The box can have more than one Static control, its icon among them, so the longest caption
    // is taken as the message.
    if (kind == L"Static" && std::wstring(caption).size() > content.text.size()) content.text = caption;
    // Nonzero goes on to the next control; 0 would end the walk early.
    return 1;
}

TEST_F(Win32BackendTest, TheErrorDialogAsksWithTheButtonsItHas) {
    constexpr unsigned wmCommand = 0x0111;
    for (const bool goOn : {true, false}) {
        BoxContent seen;
        // Another thread finds the box, reads it and presses a button, as a player would.
        std::thread player([&] {
            HWND__* box = nullptr;
            // The box may not be up yet, so it is looked for up to 500 times, 10 ms apart, about 5
            // seconds in all. #32770 is the window class of the system's dialog boxes.
            for (int i = 0; i < 500 && !box; ++i) {
                box = FindWindowW(L"#32770", L"Pellorin");
                if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!box) return;
            // Reading comes before the press, because the press closes the box and its controls go
            // with it.
            EnumChildWindows(box, readControl, reinterpret_cast<std::intptr_t>(&seen));
            // A button press is a WM_COMMAND with the control's id in the low word of wParam and
            // 0, a click, in the high one. It is posted, so this thread does not wait for the box
            // to act on it.
            PostMessageW(box, wmCommand, goOn ? 1 : 2, 0);
        });
        // Returns only once the box is answered, so the other thread has to be running already.
        // Meanwhile the box's message loop on this thread answers the reads of its captions.
        const ErrorAnswer answer = backend.showError("Pellorin", "cannot load picture \"x.png\"");
        // Joining before the checks makes the thread's writes to seen complete and visible here.
        player.join();
        EXPECT_EQ(answer.kind, goOn ? ErrorAnswer::GoOn : ErrorAnswer::End);
        EXPECT_EQ(seen.ok, L"Go on");
        EXPECT_EQ(seen.cancel, L"End");
        EXPECT_NE(seen.text.find(L"cannot load picture \"x.png\""), std::wstring::npos);
        EXPECT_NE(seen.text.find(L"Choose \"Go on\" to carry on, or \"End\" to end the program."),
                  std::wstring::npos);
    }
}

// Three names that give no sound: a missing file, a missing one with non-ASCII letters, and bytes
// that cannot be converted to a wide name. The absence of an exception is all that is checked.
TEST_F(Win32BackendTest, SoundsThatCannotBePlayedDoNotThrow) {
    EXPECT_NO_THROW(backend.sound().playSound("no_such_sound.wav"));
    EXPECT_NO_THROW(backend.sound().playSound("нет_такого.wav"));
    EXPECT_NO_THROW(backend.sound().playSound(std::string("\xFF\xFE.wav"))); // not UTF-8: nothing to play
}

} // namespace
