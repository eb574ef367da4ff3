#include "app/boxes.h"

#include "scores/shown_text.h"

int ShowBox(HWND owner, HINSTANCE instance, const Box& box) {
    const UINT type = box.buttons == BoxButtons::YesNo ? MB_YESNO : MB_OK;
    return ShowTextBox(owner, instance, box.textId, box.captionId, type);
}
