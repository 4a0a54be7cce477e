// The native Windows backend: windows, GDI frames, the message loop, text, sound and errors.
// The window procedure only queues events; the platform's loop takes them one at a time.
#include "win32_backend.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "platform_error.h"
#include "win32_keys.h"
#include "win32_utf8.h"

namespace platform {

std::unique_ptr<Backend> makeDefaultBackend() {
    return std::make_unique<win32::Win32Backend>();
}

namespace win32 {
namespace {

constexpr wchar_t windowClassName[] = L"PellorinWindow";

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    const auto* route = reinterpret_cast<const Win32Backend::Route*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (route && route->backend->handleMessage(route->id, message, wParam, lParam)) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerWindowClass() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = windowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
        wc.lpszClassName = windowClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered)
        throw EPlatformError("cannot register the window class (error " + std::to_string(GetLastError()) +
                             ")");
}

DWORD styleFor(bool borderless) {
    return borderless ? WS_POPUP : WS_OVERLAPPEDWINDOW;
}

// The outer size of a window whose client area is width x height.
SIZE outerSize(bool borderless, int width, int height) {
    RECT r{0, 0, std::max(0, width), std::max(0, height)};
    AdjustWindowRectEx(&r, styleFor(borderless), FALSE, 0);
    return {r.right - r.left, r.bottom - r.top};
}

// Sends the part `area` of the frame to the window: the rows of the part as a top-down bitmap
// of the frame's width, so that only they are converted and sent, not the whole frame.
void blit(HDC dc, const TBitmap& frame, const TRect& area) {
    const TRect r = intersect(area, TRect{0, 0, frame.Width(), frame.Height()});
    if (isEmpty(r)) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = frame.Width();
    info.bmiHeader.biHeight = -r.height(); // top-down rows, as ours are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB; // our 0xAARRGGBB words are BGRA bytes; alpha is ignored
    SetDIBitsToDevice(dc, r.Left, r.Top, DWORD(r.width()), DWORD(r.height()), r.Left, 0, 0, UINT(r.height()),
                      frame.row(r.Top), &info, DIB_RGB_COLORS);
}

TRect rectOf(const Bounds& b) {
    return TRect{b.left, b.top, b.left + b.width, b.top + b.height};
}

Event mouseEvent(EventKind kind, WindowId window, int button, LPARAM lParam) {
    Event event;
    event.kind = kind;
    event.window = window;
    event.button = button;
    // Signed: with the mouse captured, a release left of or above the window is negative.
    event.x = short(LOWORD(lParam));
    event.y = short(HIWORD(lParam));
    return event;
}

} // namespace

// Frames are true colour: a screen with a colour palette would show them in its few colours,
// so the game refuses it at its start, before any window or dialog is drawn.
Win32Backend::Win32Backend() {
    HDC screen = GetDC(nullptr);
    const int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    if (bits > 0 && bits < 16)
        throw EPlatformError("cannot draw on this screen: it has " + std::to_string(bits) +
                             " bits a pixel, and the game needs at least 16 (thousands of colours)");
}

Win32Backend::~Win32Backend() {
    for (auto& entry : windows_)
        if (entry.second->hwnd) DestroyWindow(entry.second->hwnd);
}

WindowId Win32Backend::createWindow(const std::string& title, Bounds bounds, bool borderless) {
    registerWindowClass();
    const WindowId id = nextId_++;
    auto window = std::make_unique<Window>();
    window->borderless = borderless;
    window->route = {this, id};
    const SIZE outer = outerSize(borderless, bounds.width, bounds.height);
    ++ownChange_;
    HWND hwnd = CreateWindowExW(0, windowClassName, widen(title).c_str(), styleFor(borderless), bounds.left,
                                bounds.top, outer.cx, outer.cy, nullptr, nullptr, GetModuleHandleW(nullptr),
                                &window->route);
    --ownChange_;
    if (!hwnd)
        throw EPlatformError("cannot create the window \"" + title + "\" (error " +
                             std::to_string(GetLastError()) + ")");
    window->hwnd = hwnd;
    windows_[id] = std::move(window);
    return id;
}

Win32Backend::Window* Win32Backend::find(WindowId window) {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
}

HWND__* Win32Backend::handle(WindowId window) const {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second->hwnd;
}

void Win32Backend::showWindow(WindowId window, bool maximized) {
    Window* w = find(window);
    if (!w) return;
    ++ownChange_;
    if (maximized && w->borderless) {
        // A maximised popup would cover the task bar too: give it the work area instead.
        const Bounds work = usableScreenBounds();
        SetWindowPos(w->hwnd, nullptr, work.left, work.top, work.width, work.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(w->hwnd, SW_SHOW);
    } else {
        ShowWindow(w->hwnd, maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    // The shown window takes the keyboard, as a newly opened screen of the game should.
    SetForegroundWindow(w->hwnd);
    SetActiveWindow(w->hwnd);
    SetFocus(w->hwnd);
    --ownChange_;
}

void Win32Backend::hideWindow(WindowId window) {
    if (Window* w = find(window)) {
        ++ownChange_;
        ShowWindow(w->hwnd, SW_HIDE);
        --ownChange_;
    }
}

void Win32Backend::moveWindow(Window& w, Bounds bounds) {
    const SIZE outer = outerSize(w.borderless, bounds.width, bounds.height);
    ++ownChange_;
    SetWindowPos(w.hwnd, nullptr, bounds.left, bounds.top, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    --ownChange_;
}

void Win32Backend::setWindowBounds(WindowId window, Bounds bounds) {
    if (Window* w = find(window)) moveWindow(*w, bounds);
}

Bounds Win32Backend::windowBounds(WindowId window) {
    const Window* w = find(window);
    RECT outer{}, client{};
    if (!w || !GetWindowRect(w->hwnd, &outer) || !GetClientRect(w->hwnd, &client)) return {};
    return {outer.left, outer.top, client.right - client.left, client.bottom - client.top};
}

void Win32Backend::destroyWindow(WindowId window) {
    const auto it = windows_.find(window);
    if (it == windows_.end()) return;
    ++ownChange_;
    DestroyWindow(it->second->hwnd);
    --ownChange_;
    windows_.erase(it);
}

void Win32Backend::present(WindowId window, const TBitmap& frame, const std::vector<Bounds>& changed) {
    Window* w = find(window);
    if (!w) return;
    const bool kept = w->memory.Width() == frame.Width() && w->memory.Height() == frame.Height();
    if (!kept) {
        w->memory = frame; // a frame of a new size is sent whole
    } else if (frame.data() != w->memory.data()) {
        copyAreas(w->memory, frame, changed);
    }
    HDC dc = GetDC(w->hwnd);
    if (!dc) return;
    if (kept) {
        for (const Bounds& b : changed)
            blit(dc, w->memory, rectOf(b));
    } else {
        blit(dc, w->memory, TRect{0, 0, frame.Width(), frame.Height()});
    }
    ReleaseDC(w->hwnd, dc);
}

Pixel* Win32Backend::frameMemory(WindowId window, int width, int height) {
    Window* w = find(window);
    if (!w || width <= 0 || height <= 0) return nullptr;
    // Memory of a new size holds nothing yet: the form composes all of it.
    if (w->memory.Width() != width || w->memory.Height() != height) w->memory = TBitmap(width, height, 0);
    return w->memory.writableData();
}

void Win32Backend::paint(WindowId window) {
    Window* w = find(window);
    if (!w) return;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w->hwnd, &ps);
    const TRect asked{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
    if (w->memory.Width() > 0 && w->memory.Height() > 0)
        blit(dc, w->memory, asked); // only what the window system lost
    else
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(w->hwnd, &ps);
}

Bounds Win32Backend::usableScreenBounds() {
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

bool Win32Backend::handleMessage(WindowId window, unsigned message, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
    switch (message) {
    case WM_KEYDOWN:
        events_.push_back(keyDownEvent(window, wParam, lParam));
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (Window* w = find(window)) {
            // Held while the button is down, so that the release is ours wherever it happens.
            if (message == WM_LBUTTONDOWN)
                SetCapture(w->hwnd);
            else
                ReleaseCapture();
        }
        events_.push_back(mouseEvent(message == WM_LBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp,
                                     window, 1, lParam));
        return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        events_.push_back(mouseEvent(message == WM_MBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp,
                                     window, 2, lParam));
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        events_.push_back(mouseEvent(message == WM_RBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp,
                                     window, 3, lParam));
        return true;
    case WM_SIZE:
        if (ownChange_ == 0 && wParam != SIZE_MINIMIZED) {
            Event event;
            event.kind = EventKind::Resized;
            event.window = window;
            event.width = LOWORD(lParam);
            event.height = HIWORD(lParam);
            events_.push_back(event);
        }
        return false;
    case WM_CLOSE:
        events_.push_back(Event{EventKind::CloseRequested, window});
        return true; // the form decides; the window is not destroyed here
    case WM_PAINT:
        paint(window);
        return true;
    default:
        return false;
    }
}

bool Win32Backend::waitEvent(Event& event, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        MSG msg;
        while (events_.empty() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                events_.push_back(Event{EventKind::Quit});
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (!events_.empty()) {
            event = events_.front();
            events_.pop_front();
            return true;
        }
        DWORD wait = INFINITE;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            wait = DWORD(left);
        }
        // Sleeps until input or a message arrives, or the time is up: no busy waiting.
        if (MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT)
            return false;
    }
}

namespace {

// The hook that renames the message box's OK and Cancel as the box comes up: MessageBox has no
// buttons of our naming, and a question that names the wrong buttons is no question.
HHOOK renameHook = nullptr;

LRESULT CALLBACK renameButtons(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        if (GetClassNameW(box, className, 16) > 0 && std::wstring(className) == L"#32770") {
            SetDlgItemTextW(box, IDOK, L"Go on");
            SetDlgItemTextW(box, IDCANCEL, L"End");
        }
    }
    return CallNextHookEx(renameHook, code, wParam, lParam);
}

} // namespace

ErrorAnswer Win32Backend::showError(const std::string& title, const std::string& error) {
    renameHook = SetWindowsHookExW(WH_CBT, renameButtons, nullptr, GetCurrentThreadId());
    const char* const goOn = renameHook ? "Go on" : "OK";
    const char* const end = renameHook ? "End" : "Cancel";
    const std::string message =
        error + "\n\nChoose \"" + goOn + "\" to carry on, or \"" + end + "\" to end the program.";
    const int answer = MessageBoxW(nullptr, widen(message).c_str(), widen(title).c_str(),
                                   MB_OKCANCEL | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    const DWORD failure = answer == 0 ? GetLastError() : 0;
    if (renameHook) UnhookWindowsHookEx(renameHook);
    renameHook = nullptr;
    if (answer == 0) return {ErrorAnswer::NotShown, "Windows error " + std::to_string(failure), 0};
    return {answer == IDOK ? ErrorAnswer::GoOn : ErrorAnswer::End, {}, 0};
}

} // namespace win32
} // namespace platform
