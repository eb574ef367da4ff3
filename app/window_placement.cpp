#include "app/window_placement.h"

#include "app/frame_scale.h"

namespace {

int dpiScale = 1;    // round(dpi / 96) of the window's monitor
int frameScale = 1;  // what the frame is drawn at: dpiScale, or less where that does not fit

// Both calls came with Windows 10 (1607); older systems have neither, so
// they are looked up instead of linked.
using DpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <class Call>
Call User32Call(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    FARPROC found = user32 ? GetProcAddress(user32, name) : nullptr;
    // Through the generic function type, which any function type casts to.
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(found));
}

int WindowDpi(HWND window) {
    const auto dpiForWindow = User32Call<DpiForWindowCall>("GetDpiForWindow");
    if (dpiForWindow) {
        UINT dpi = dpiForWindow(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : BaseDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : BaseDpi;
}

/* The outer size whose client area is width x height, for the window's
   style and menu at its density. */
SIZE OuterSizeFor(HWND window, int width, int height) {
    const auto adjustForDpi = User32Call<AdjustForDpiCall>("AdjustWindowRectExForDpi");
    RECT outer = {0, 0, width, height};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const BOOL menu = GetMenu(window) != nullptr;
    if (!adjustForDpi || !adjustForDpi(&outer, style, menu, exStyle, static_cast<UINT>(WindowDpi(window))))
        AdjustWindowRectEx(&outer, style, menu, exStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

/* The monitor the window is on (the nearest one when it is on none): its
   whole rectangle and its work area. */
struct Monitor {
    ScreenRect whole;
    FrameSize workArea;
};

Monitor MonitorOf(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        return {{0, 0, width, height}, {width, height}};
    }
    const RECT& whole = monitor.rcMonitor;
    return {{whole.left, whole.top, whole.right, whole.bottom},
            {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top}};
}

/* Moves the window to `at` (or centres it on its monitor when `at` is null) at the outer
   size of the frame; then, while the client area comes out smaller (a menu
   bar that wraps onto a second line), grows it by what is missing. */
void FitWindow(HWND window, int sizeMode, const POINT* at) {
    const FrameSize frame = FrameSizeFor(sizeMode);
    const SIZE nonClient = OuterSizeFor(window, 0, 0);
    const Monitor monitor = MonitorOf(window);
    frameScale = FittingFrameScale(dpiScale, frame, {nonClient.cx, nonClient.cy}, monitor.workArea);
    const int width = frame.width * frameScale, height = frame.height * frameScale;
    SIZE outer = OuterSizeFor(window, width, height);
    // A wrapped bar only ever gets taller as the window does not get wider,
    // so a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        const ScreenPoint centred = CentredOn(monitor.whole, {outer.cx, outer.cy});
        MoveWindow(window, at ? at->x : centred.x, at ? at->y : centred.y, outer.cx, outer.cy, TRUE);
        RECT client;
        GetClientRect(window, &client);
        const int missingWidth = width - client.right, missingHeight = height - client.bottom;
        if (missingWidth <= 0 && missingHeight <= 0) return;
        if (missingWidth > 0) outer.cx += missingWidth;
        if (missingHeight > 0) outer.cy += missingHeight;
    }
}

}  // namespace

int FrameScale() { return frameScale; }

void UpdateFrameScale(HWND window) { dpiScale = FrameScaleForDpi(WindowDpi(window)); }

void PlaceWindow(HWND window, int sizeMode) { FitWindow(window, sizeMode, nullptr); }

void RefitWindow(HWND window, int sizeMode) {
    RECT outer;
    if (!GetWindowRect(window, &outer)) return;
    const POINT at = {outer.left, outer.top};
    FitWindow(window, sizeMode, &at);
}

void OnDpiChanged(HWND window, int sizeMode, int dpi, const RECT& suggested) {
    dpiScale = FrameScaleForDpi(dpi);
    POINT at = {suggested.left, suggested.top};
    FitWindow(window, sizeMode, &at);
    InvalidateRect(window, nullptr, TRUE);
}
