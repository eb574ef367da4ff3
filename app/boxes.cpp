/*
 * Keeps a count of the boxes now open while showing the session's boxes, so that other code can
 * refuse commands meanwhile.
 */
#include "app/boxes.h"

#include <string>

#include "res/resource_language.h"

namespace {

// A count, not a flag: when an inner box closes, the outer one still counts.
int boxesOpen = 0;

}  // namespace

BoxOpen::BoxOpen() { ++boxesOpen; }
BoxOpen::~BoxOpen() { --boxesOpen; }
bool AnyBoxOpen() { return boxesOpen > 0; }

int ShowBox(HWND owner, HINSTANCE instance, const Box& box) {
    const BoxOpen open;
    const UINT type = box.buttons == BoxButtons::YesNo ? MB_YESNO : MB_OK;
    if (box.number < 0) return ShowTextBox(owner, instance, box.textId, box.captionId, type);
    // The text's one %d takes the number; the text is not a format string.
    std::wstring text = ResourceText(instance, box.textId);
    const std::size_t at = text.find(L"%d");
    // Number 12 turns "No. %d" into "No. 12"; a text without %d is shown unchanged.
    if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(box.number));
    return LanguageMessageBox(owner, instance, text.c_str(), ResourceText(instance, box.captionId).c_str(), type);
}
