/*
 * Maps virtual keys to the session's cursor keys and repaints only when the session answers true.
 */
#include "app/keys.h"

#include <optional>

#include "app/shell_state.h"

namespace {

std::optional<CursorKey> BoardKey(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_LEFT:
        return CursorKey::Left;
    case VK_RIGHT:
        return CursorKey::Right;
    case VK_UP:
        return CursorKey::Up;
    case VK_DOWN:
        return CursorKey::Down;
    case VK_SPACE:
    case VK_RETURN:
        return CursorKey::Act;
    case VK_ESCAPE:
        return CursorKey::Drop;
    default:
        return std::nullopt;
    }
}

}  // namespace

bool OnKeyDown(HWND window, WPARAM virtualKey) {
    const std::optional<CursorKey> key = BoardKey(virtualKey);
    // False hands the key on to the default handling. A mapped key counts as taken even when the
    // session answers false and nothing is repainted.
    if (!key || !theGame) return false;
    if (ShellSession().Key(*key)) InvalidateRect(window, nullptr, FALSE);
    return true;
}
