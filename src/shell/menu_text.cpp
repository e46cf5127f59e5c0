/*
 * Supplies the texts from which the menu draws its bar and lists. Column and row are also the
 * numbers Dispatch compares with mainChoice and subChoice, so moving an entry here means changing
 * the row numbers in dispatch.cpp as well.
 */
#include "shell/menu_text.h"

namespace vevuz1 {

MenuText MainMenuText() {
  MenuText m;
  m[1] = {"Player",
          "Master",
          "Master,Compressed",
          "",
          "Phonebook,BigPrint",
          "Phonebook,Compress,Money",
          "Phonebook,Compress,Note",
          "Phonebook,Compress,BC,SHIRT,PANTS",
          "",
          "Voting Ballot",
          "Labels",
          "Forms - with data",
          "Forms - Blank data",
          "",
          "Top Players Statistics"};
  // Rows not listed stay empty, so RunList finds 9 as the last row here.
  m[2] = {"Adult",
          "Master",
          "Master,Compressed",
          "",
          "Phonebook,BigPrint",
          "Phonebook,Compressed",
          "",
          "Labels",
          "Forms - with Data",
          "Forms - Blank data"};
  m[3] = {"Sponsors", "Master", "Phonebook", "Labels", "Forms - with Data", "Forms - Blank Data"};
  m[4] = {"Quit", "Main Menu",   "Other/Utility Menu", "Reports-Teams,League,Charter",
          "",     "Quit to DOS", "Shell to DOS"};
  return m;
}

}  // namespace vevuz1
