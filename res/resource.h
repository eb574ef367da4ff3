/* Resource ids of Pailoom. Only #defines: shared by the resource script and
   the C++ code. The menu command ids come from the rules' own header. */
#ifndef PAILOOM_RESOURCE_H
#define PAILOOM_RESOURCE_H

#include "game/command_ids.h"

#define IDS_TITLE 103
#define IDS_CLASS 109

#define IDI_MAIN 107
#define IDI_SMALL 108

#define IDR_MAINMENU 109

#define IDD_NAME_ENTRY 129
#define IDC_NAME_EDIT 1000

#define IDW_LOOP 132
#define IDW_GAME_OVER 133
#define IDW_CLEAR 134

#define IDB_MINI_PANEL 135
#define IDB_MINI_TILES 136
#define IDB_LARGE_PANEL 137
#define IDB_LARGE_TILES 138

#endif
