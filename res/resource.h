/* Resource ids of Pailoom. Only #defines: shared by the resource script and
   the C++ code. The menu command ids come from the rules' own header. */
#ifndef PAILOOM_RESOURCE_H
#define PAILOOM_RESOURCE_H

#include "game/command_ids.h"

#define IDS_TITLE 103
#define IDS_CLASS 109

/* Box captions and texts, the table's caption and the about box. The page
   draws its own Yes/No buttons from IDS_BUTTON_YES and _NO; Windows names
   the system's buttons with IDS_BOX_*, access keys marked as its own are. */
#define IDS_NEW_GAME_CAPTION 200
#define IDS_NEW_GAME_TEXT 201
#define IDS_QUIT_CAPTION 202
#define IDS_QUIT_TEXT 203
#define IDS_GAME_OVER_CAPTION 204
#define IDS_GAME_OVER_TEXT 205
#define IDS_CLEAR_CAPTION 206
#define IDS_CLEAR_TEXT 207
#define IDS_TABLE_CAPTION 208
#define IDS_ABOUT_CAPTION 209
#define IDS_ABOUT_TEXT 210
#define IDS_BOX_OK 217
#define IDS_BOX_YES 218
#define IDS_BOX_NO 219
#define IDS_BUTTON_YES 220
#define IDS_BUTTON_NO 221

/* The answers of the solver's command. IDS_SOLVE_LOST holds one %d, the
   number of removals to undo, which the shell formats in. */
#define IDS_SOLVE_CAPTION 230
#define IDS_SOLVE_CLEARABLE 231
#define IDS_SOLVE_LOST 232
#define IDS_SOLVE_STUCK 233
#define IDS_SOLVE_NEVER 234
#define IDS_SOLVE_UNDECIDED 235

/* Each block's own language: the code the shells keep ("ja") and the name
   its menu item shows, in the language itself. */
#define IDS_LANGUAGE_CODE 240
#define IDS_LANGUAGE_NAME 241

/* The deal number dialog's caption and its complaint; the statistics
   table's caption, row pattern ({1} to {8}), setting names, closing line and
   reset question. */
#define IDS_DEAL_NUMBER_CAPTION 250
#define IDS_DEAL_NUMBER_BAD 251
#define IDS_STATS_CAPTION 252
#define IDS_STATS_ROW 253
#define IDS_STATS_EASY 254
#define IDS_STATS_NORMAL 255
#define IDS_STATS_EASY_GRAVITY 256
#define IDS_STATS_NORMAL_GRAVITY 257
#define IDS_STATS_CLOSING 258
#define IDS_STATS_RESET_TEXT 259

#define IDI_MAIN 107
#define IDI_SMALL 108

#define IDR_MAINMENU 109

#define IDD_NAME_ENTRY 129
#define IDC_NAME_EDIT 1000
#define IDD_DEAL_NUMBER 130
#define IDC_DEAL_NUMBER_EDIT 1001

#define IDW_LOOP 132
#define IDW_GAME_OVER 133
#define IDW_CLEAR 134

#define IDB_MINI_PANEL 135
#define IDB_MINI_TILES 136
#define IDB_LARGE_PANEL 137
#define IDB_LARGE_TILES 138

#endif
