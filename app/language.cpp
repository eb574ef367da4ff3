#include "app/language.h"

#include "app/user_settings.h"
#include "scores/shown_text.h"
#include "res/resource.h"

Language StartingLanguage() {
    if (const std::optional<Language> kept = ReadLanguage()) return *kept;
    return DefaultLanguageForLangId(GetUserDefaultUILanguage());
}

void UseLanguage(Language language) { SetResourceLanguage(EntryOf(language).langId); }

HMENU LoadLanguageMenu(HINSTANCE instance) {
    HRSRC found = FindLanguageResource(instance, reinterpret_cast<LPCWSTR>(RT_MENU), IDR_MAINMENU);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* menu = loaded ? LockResource(loaded) : nullptr;
    return menu ? LoadMenuIndirectW(menu) : nullptr;
}

HBITMAP LoadLanguageBitmap(HINSTANCE instance, int id) {
    HRSRC found = FindLanguageResource(instance, reinterpret_cast<LPCWSTR>(RT_BITMAP), id);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const auto* info = loaded ? static_cast<const BITMAPINFO*>(LockResource(loaded)) : nullptr;
    if (!info || SizeofResource(instance, found) < sizeof(BITMAPINFOHEADER)) return nullptr;
    // A resource bitmap is the file without its file header: the header, the
    // palette, then the pixels.
    const BITMAPINFOHEADER& header = info->bmiHeader;
    DWORD colours = header.biClrUsed;
    if (colours == 0 && header.biBitCount <= 8) colours = 1u << header.biBitCount;
    DWORD masks = 0;  // three colour masks follow a plain header with bit fields
    if (header.biSize == sizeof(BITMAPINFOHEADER) && header.biCompression == BI_BITFIELDS) masks = 3 * sizeof(DWORD);
    const auto* bits = reinterpret_cast<const BYTE*>(info) + header.biSize + masks + colours * sizeof(RGBQUAD);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, bits, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

void MarkLanguage(HMENU menu, Language language) {
    for (const LanguageEntry& entry : Languages)
        CheckMenuItem(menu, static_cast<UINT>(entry.commandId),
                      MF_BYCOMMAND | (entry.language == language ? MF_CHECKED : MF_UNCHECKED));
}
