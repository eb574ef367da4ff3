/*
 * Finds the program's languages by listing the blocks of its main menu resource, then loads menus,
 * texts and bitmaps from the chosen block. The shared list `languages` ties this together: a
 * language is a position in it, and that position also gives its menu command. The list must
 * therefore be filled from ReadLanguages before a language is chosen, used or marked.
 */
#include "app/language.h"

#include "app/shell_state.h"
#include "app/user_settings.h"
#include "res/resource_language.h"
#include "res/resource.h"

#include <string>
#include <vector>

namespace {

// `param` carries the vector to fill; TRUE asks for the next block.
BOOL CALLBACK AddBlock(HMODULE, LPCWSTR, LPCWSTR, WORD langId, LONG_PTR param) {
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(langId);
    return TRUE;
}

/* A string of the block of `langId`, the current language left as it was. */
std::wstring TextOf(HINSTANCE instance, LANGID langId, int id) {
    const LANGID current = ResourceLanguage();
    SetResourceLanguage(langId);
    std::wstring text = ResourceText(instance, id);
    SetResourceLanguage(current);
    return text;
}

/* The submenu that holds `commandId`, or null. */
HMENU SubmenuWith(HMENU menu, UINT commandId) {
    for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
        HMENU sub = GetSubMenu(menu, i);
        // GetMenuState answers -1 when the submenu has no such command. Searching by command
        // instead of position keeps this working when the menus are reordered.
        if (sub && GetMenuState(sub, commandId, MF_BYCOMMAND) != static_cast<UINT>(-1)) return sub;
    }
    return nullptr;
}

}  // namespace

LanguageList ReadLanguages(HINSTANCE instance) {
    std::vector<WORD> blocks;
    EnumResourceLanguagesW(instance, reinterpret_cast<LPCWSTR>(RT_MENU), MAKEINTRESOURCEW(IDR_MAINMENU), AddBlock,
                           reinterpret_cast<LONG_PTR>(&blocks));
    LanguageList list;
    for (WORD langId : blocks) {
        // Codes are ASCII; a block without one cannot be kept and is left out.
        const std::wstring wide = TextOf(instance, langId, IDS_LANGUAGE_CODE);
        std::string code;
        // The question mark stands for a character outside ASCII, so a code containing one is
        // dropped by the next line, even if it was written that way.
        for (wchar_t c : wide) code += c > 0 && c < 0x80 ? static_cast<char>(c) : '?';
        if (code.empty() || code.find('?') != std::string::npos) continue;
        list.push_back({code, langId});
    }
    SortLanguages(list);
    // Cut after sorting, so the sort order and not the resource order decides which languages
    // stay. Each one needs a command id within this room.
    if (list.size() > ID_OPTION_LANGUAGE_ROOM) list.resize(ID_OPTION_LANGUAGE_ROOM);
    // Keeps the list from being empty, since other functions index it without checking.
    if (list.empty()) list.push_back({"ja", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)});
    return list;
}

Language StartingLanguage() {
    // A kept code that the list no longer has falls through to the Windows language.
    if (const std::optional<std::string> kept = ReadLanguageCode())
        if (const std::optional<Language> known = ParseLanguage(languages, *kept)) return *known;
    return DefaultLanguageForLangId(languages, GetUserDefaultUILanguage());
}

void UseLanguage(Language language) { SetResourceLanguage(languages[IndexOf(language)].langId); }

HMENU LoadLanguageMenu(HINSTANCE instance) {
    HRSRC found = FindLanguageResource(instance, reinterpret_cast<LPCWSTR>(RT_MENU), IDR_MAINMENU);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* resource = loaded ? LockResource(loaded) : nullptr;
    HMENU menu = resource ? LoadMenuIndirectW(resource) : nullptr;
    // The Options menu is recognised by its gravity item. Without it the menu is returned as
    // loaded, with no language items.
    HMENU options = menu ? SubmenuWith(menu, ID_OPTION_GRAVITY) : nullptr;
    if (!options) return menu;
    AppendMenuW(options, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < languages.size(); ++i)
        AppendMenuW(options, MF_STRING, static_cast<UINT_PTR>(CommandOfLanguage(LanguageAt(i))),
                    TextOf(instance, languages[i].langId, IDS_LANGUAGE_NAME).c_str());
    return menu;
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
    // Zero means the full palette at 8 bits or fewer: 4 bits give 16 colours, 8 give 256. Deeper
    // bitmaps keep zero and have no palette.
    if (colours == 0 && header.biBitCount <= 8) colours = 1u << header.biBitCount;
    DWORD masks = 0;  // three colour masks follow a plain header with bit fields
    // Larger headers hold the masks inside themselves, so only the plain one is followed by them.
    if (header.biSize == sizeof(BITMAPINFOHEADER) && header.biCompression == BI_BITFIELDS) masks = 3 * sizeof(DWORD);
    // With a 40-byte header, no masks and 16 colours the pixels start at 40 + 0 + 64 = byte 104.
    const auto* bits = reinterpret_cast<const BYTE*>(info) + header.biSize + masks + colours * sizeof(RGBQUAD);
    HDC screen = GetDC(nullptr);
    // The pixels are copied into a new bitmap, which the caller owns and must delete.
    HBITMAP bitmap = CreateDIBitmap(screen, &header, CBM_INIT, bits, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

void MarkLanguage(HMENU menu, Language language) {
    // Goes through all the items, so the mark of the previous language is cleared as the new one
    // is set.
    for (std::size_t i = 0; i < languages.size(); ++i)
        CheckMenuItem(menu, static_cast<UINT>(CommandOfLanguage(LanguageAt(i))),
                      MF_BYCOMMAND | (i == IndexOf(language) ? MF_CHECKED : MF_UNCHECKED));
}
