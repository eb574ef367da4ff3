/*
 * Replaces both shared panel bitmaps, deleting each old handle first so that repeated loads do not
 * pile up GDI objects.
 */
#include "app/panel_sheets.h"

#include "app/language.h"
#include "app/shell_state.h"
#include "res/resource.h"

void LoadPanelSheets(HINSTANCE instance) {
    HBITMAP* sheets[] = {&miniPanelSheet, &largePanelSheet};
    const int ids[] = {IDB_MINI_PANEL, IDB_LARGE_PANEL};
    for (int i = 0; i < 2; ++i) {
        if (*sheets[i]) DeleteObject(*sheets[i]);
        *sheets[i] = LoadLanguageBitmap(instance, ids[i]);
    }
}
