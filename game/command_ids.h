/* Menu command ids. The option values are stored in the score file as these
   numbers, so they must never change. Plain #defines: shared with the
   resource script. */
#ifndef PAILOOM_COMMAND_IDS_H
#define PAILOOM_COMMAND_IDS_H

#define ID_ABOUT_KEY 104
#define ID_GAME_QUIT 105

#define ID_GAME_NEW 32771
#define ID_GAME_UNDO 32772
#define ID_GAME_HINT 32773
#define ID_GAME_HIGHSCORE 32774
#define ID_OPTION_GRAVITY 32775
#define ID_HELP_VERSION 32776
#define ID_OPTION_EASY 32777
#define ID_OPTION_NORMAL 32778
#define ID_OPTION_SOUND_ON 32779
#define ID_OPTION_SOUND_OFF 32780
#define ID_OPTION_MINI 32781
#define ID_OPTION_LARGE 32782
#define ID_GAME_SOLVE 32783
#define ID_OPTION_SOLVABLE_ONLY 32784
/* One command per language, in the order of the shell's list: the first is
   FIRST, the next FIRST + 1, up to ROOM of them. */
#define ID_OPTION_LANGUAGE_FIRST 32785
#define ID_OPTION_LANGUAGE_ROOM 16
/* Deals named by number, the deal of the day, the statistics table. */
#define ID_GAME_DEAL_NUMBER 32810
#define ID_GAME_DEAL_OF_THE_DAY 32811
#define ID_HELP_STATISTICS 32812

#endif
