/*
 * Holds the whole text of the online help as one string in a small line-based markup. HelpTopics
 * reads it from top to bottom: a line that begins with an at sign and a blank opens a topic and
 * gives its title, and the lines up to the next such line are its body. WrapHelpParagraph breaks
 * each body line to the window width, and HelpTopicFile then lays titles and wrapped lines out as
 * fixed-length records. The order of topics here is the order of the entries in that file, and
 * their number and record positions are counted from this text, so adding or moving a topic needs
 * no other table changed.
 */
#include "league/help_topics.h"

namespace vevuz1 {

// Each line below is a paragraph: the generator wraps it to the help window, so write
// it at any length. Two or more blanks after a key name make the wrapped lines hang
// under the description.
std::string_view HelpSource() {
  // The first topic starts right after the opening parenthesis, since text before a title is
  // dropped. An empty line is kept as an empty help line. A closing parenthesis directly followed
  // by a double quote would end the literal. Titles are cut to kHelpTitleWidth. Each paragraph
  // gets one leading blank, so the description of the F1 line starts at column 5, counted from 0,
  // and its wrapped lines hang there. The limit is column 30: the key Reports-Teams,League,Charter
  // has 28 characters, which puts its description at 31, so that paragraph wraps under its own
  // start instead.
  return R"(@ HOW TO USE HELP
*** HOW TO USE ONLINE HELP ***

F1 opens this help from the main menu, from every pop-up list, from the tagging list and wherever the program asks you to type an answer. When you leave the help you are back exactly where you pressed F1.

The left column lists the topics. The topic under the highlight is shown at once in this window.

Up, Down  choose a topic (or Ctrl-E, Ctrl-X)
Home, End  first or last topic
PgDn, PgUp  page through a long topic
F1  how the help works (Esc goes back)
Esc  leave the help

With a mouse: move the pointer up or down to choose a topic, the LEFT button pages down, the MIDDLE button pages up and the RIGHT button leaves.

The help remembers the last topic you read and opens on it the next time.
@ MAIN MENU
The bar at the top chooses what to report on: Player, Adult, Sponsors, or Quit to leave the reports.

Left, Right  move along the bar (also Tab, Space, Backspace)
Enter  open the list under the highlighted item
Letter  the first letter of an item opens its list at once

In an open list:
Up, Down  move the highlight; separator lines are skipped
Home, End  first or last report of the list
Enter  start the highlighted report
Letter  starts the first report beginning with it
Left, Right  close the list and open the next one
Esc  close the list

With a mouse, move the pointer to move the highlight; the left button is Enter and the right button is Esc.

The File Contents panel at the bottom shows how many records each league file holds and the folder the files are read from (DataDir).

Esc on the bar only beeps: leave the program through the Quit menu.
@ QUIT MENU
Main Menu  goes back to the suite's main program
Other/Utility Menu  starts the suite's utility program
Reports-Teams,League,Charter  starts the program that prints the team, league and charter reports
Quit to DOS  ends the program
Shell to DOS  opens a command shell; type exit to come back to the reports

Whichever program you move to gets the league and the settings in use here, including the help topic you read last.
@ SORT ORDERS
Player and adult reports first ask for the order of the records.

Player orders:
1. NAME - TEAM - AGE
2. NAME - AGE - TEAM
3. TEAM - NAME - AGE
4. TEAM - AGE - NAME
5. AGE - NAME - TEAM
6. LEAGUE - AGE - NAME

Adult orders:
1. NAME - POSITION - TEAM
2. TEAM - NAME - POSITION
3. LEAGUE - POSITION - NAME
4. POSITION - NAME - TEAM

Every order groups the records by their status letter first, so active and inactive records are never mixed. The report heading names the order ("Sorted by: ...").

The player phonebooks and the voting ballot leave a gap between teams when the players are in a TEAM order (3 or 4).

Choosing the order the records are already in starts at once; another order is built and sorted in memory first ("Building Index", "Sorting Index"). The index files on disk are never changed.

Esc in the order menu shows INDEX SORT ERROR Number 1 and goes back to the main menu: nothing is printed.

Sponsor reports have no choice of order.
@ TAGGING RECORDS
Before a report, the records of the file are listed in the chosen order. Tag the ones the report is to print; tagged lines show in bright colours. The frame's bottom line shows the last line in view, the number of records and, after Marked=, how many are tagged.

Enter, Space  tag or untag the line under the bar, then move down
Up, Down  move the bar (Ctrl-E, Ctrl-X)
PgUp, PgDn  move a window full (Ctrl-R, Ctrl-C)
Home, End  first or last record
F10  tag mode on or off: while it is on, every move tags or untags the records the bar passes
Alt-F10  tag every record; press it again to untag all
Letter  jump to the first name starting with that letter; the same letter again finds it in the next status group
F1  this help
F9  done: print the tagged records
Esc  give up and go back to the main menu

With a mouse, the bar follows the pointer, the left button tags, the middle button pages in the direction you last moved, and the right button is Esc.

Nothing tagged means no report. One report takes at most 2500 records.
@ ZIP CODE ORDER
After tagging, player and adult reports ask "Sort by Zip Code? (Y or N):".

Y  the tagged records are printed in zip code order, then by street name and house number on the street: the order the post office wants for bulk mail
N  the records keep the sort order you chose
Esc  back to the main menu

At most 2047 records can be put in zip order; more give TOO BIG TO SORT! and nothing is printed. Tag fewer records, or print the list in two parts.
@ BLANK LINES
"Number BLANK Lines (0,1,2):" asks how many empty lines to leave after each record of a list, to write notes between the lines. 0 prints the list closely; 1 or 2 spread it out. Any other number beeps and asks again; Esc goes back to the main menu.

The voting ballot, the labels and the forms do not ask.
@ OUTPUT OPTIONS
Every report asks where it goes:

1. Output to Printer  the report goes to the printer of the context file (see PRINTERS)
2. Output to Screen  the report is shown in the screen viewer and nothing is printed; it is a good way to check a report first

Esc does not cancel here: choose one of the two. When the printer is not ready, PRINTER NOT READY - PLEASE CORRECT! is shown; switch the printer on, or choose the screen.

While the report runs, "Printing to" names where it goes and the count of records printed goes up.

F2  pause (PRINTING SUSPENDED); any key goes on
Esc  stop the report; the right mouse button also stops it

A stopped report ends with the line "Printing Terminated ...", and the main menu follows. A report stopped on the screen is still shown up to that line.
@ SCREEN VIEWER
A report sent to the screen is shown in a window of 19 lines and 76 columns. Wide reports (132 columns) scroll sideways.

Up, Down  one line (Ctrl-E, Ctrl-X)
PgUp, PgDn  19 lines (Ctrl-R, Ctrl-C)
Ctrl-Home  the first page
Ctrl-End  the last page
Left, Right  5 columns sideways (Ctrl-S, Ctrl-D)
Home, End  the left or the right edge of the report
Esc  leave the viewer (the right mouse button too)

The bottom line shows how far through the report you are (%), the line number of the last line in view (L) and the column position (C). A page break shows as a band of "Top of Form".

Nothing of a screen report is kept after you leave: print it again to the printer when it looks right.
@ PLAYER MASTER
Player - Master prints every tagged player on seven lines: name, address, phone, birthday, age, league, team, shirt number and sizes, school, parent, insurance, birth certificate, years played, all-star, throws and bats, paid by, the note, the fund raiser money and the dues paid.

A missing phone prints as ___-____ and a missing birth date as __/__/__, so the blanks can be filled in by hand. The players are numbered in the order printed.

80 columns, normal print.
@ PLAYER COMPRESSED
Player - Master,Compressed prints each player on two lines in condensed print (132 columns): name, address, phone, status, age, birthday, league, team, dues paid, shirt and payment note on the first line; parent, note and insurance company on the second.

A missing birth date prints as MO/DY/YR.
@ PLAYER BIG PRINT
Player - Phonebook,BigPrint is a phone list in normal print, easy to read at the field: one line per player with name, address, phone, status and age.

With a TEAM order the list leaves a line between teams.
@ PHONEBOOK MONEY
Player - Phonebook,Compress,Money: one line per player in condensed print with name, address, phone, status, age, birthday, league and team, followed by the dues paid, the dues owed and the fund raiser money.

At the end: the number of players in the report and the totals of fees paid, fees owed and fund raiser money collected.
@ PHONEBOOK NOTES
Player - Phonebook,Compress,Note: the same phone list in condensed print, with the player's note in place of the money columns. The money totals still close the report.
@ PHONEBOOK BC/SIZES
Player - Phonebook,Compress,BC,SHIRT,PANTS: the condensed phone list with whether the birth certificate was seen (BC), the shirt and pants sizes, the school and the years played: the list for ordering uniforms and checking ages.

The money totals still close the report.
@ VOTING BALLOT
Player - Voting Ballot prints a ballot sheet: every tagged player with a box |___| before the name and the team, three columns of 50 names a page.

The program asks for two lines first:
Subtitle  printed in the page heading, for example MAJOR BOYS - 11 & 12 YEAR OLDS
Line  the instructions printed in bold under the heading, for example VOTE FOR ONE CANDIDATE BY PUTTING `X' BEFORE NAME

Esc or an empty answer at either question cancels the ballot. With a TEAM order a team change leaves one empty row.
@ MAILING LABELS
Labels (Player or Adult) prints one-across mailing labels, six lines each: an empty line, the top line, the name, the street, the city with the zip code, and an empty line. Labels have no headings and no page breaks.

First choose how names print:
Last, First  as stored: SMITH, JOHN
First Last  turned round: JOHN SMITH

Then type the top line (22 characters at most); it starts as "To the Parents of:" for players and "TO:" for adults.

After the first label the program asks "Everything okay? (Y or N):". Answer N to print the first label again until the labels line up, Y to go on; Esc stops.

Put the records in zip code order for bulk mail.
@ TOP PLAYERS STATS
Player - Top Players Statistics ranks the tagged players by one statistic and prints the best of them, one line each with all their batting and pitching figures (132 columns).

A  BAVG - Batting Average
B  HR - Home Runs
C  1B - Single hits
D  2B - Double hits
E  3B - Triple hits
F  RBI - Runs Batted In
G  SB - Stolen Bases
H  ERR - Errors in Fielding
I  ERA - Earned Run Average
J  SO - Strikeouts Pitching
K  BB - Base on Balls Pitching
L  WINS - Pitching
M  INN - Innings Pitched

Type the letter or choose with the arrows. The program then tells how many players have figures for it and asks how many top players to list (1 to the number tagged).

ERA and BB list the lowest first; everything else the highest first. Players who did not pitch come last in the ERA list. The averages are printed as they are stored in the player records: the program does not work them out.
@ ADULT MASTER
Adult - Master prints every tagged manager, coach, board member, umpire or volunteer on six lines: name, address, both phones, job, position, certification, league, team, status and the two note lines.

80 columns, normal print, the adults numbered in the order printed.
@ ADULT COMPRESSED
Adult - Master,Compressed prints every field of each adult on four lines in condensed print (132 columns), including the years of service and the further text fields, with a rule between adults.
@ ADULT PHONEBOOKS
Adult - Phonebook,BigPrint: one line per adult in normal print with name, address, phone, status and position.

Adult - Phonebook,Compressed: one line per adult in condensed print with name, phone, position, league, team, certification, years, status and the first note line.
@ SPONSOR MASTER
Sponsors - Master prints the whole sponsor record on eight lines (132 columns): name, address, phone, contact and phone, team, reference note, sign, sign amount, category, invoice date and amount, check number and date paid, total paid, attention and notes.

At the end: the number of sponsors and the totals on signs, invoiced and paid.

Sponsors are listed in name order; there is no zip code order for them.
@ SPONSOR PHONEBOOK
Sponsors - Phonebook: one line per sponsor in condensed print with name, attention, phone, league, team, total paid, sign, category and zip code.
@ SPONSOR LABELS
Sponsors - Labels prints one mailing label per tagged sponsor: the sponsor's name, the two address lines and the city with the zip code.

After the first label, "Everything okay? (Y or N):" lets you print it again (N) until the labels line up; Esc stops.
@ FORMS WITH DATA
Forms - with Data prints one copy of a form for each tagged record: a letter, a registration form, an invoice. The form is a template file you choose from the list of the league folder, and the record's fields are filled in where the template asks for them.

For players and adults you choose the sort order, tag the records, answer the zip code question and choose how names print (Last, First or First Last). For sponsors you only tag.

The list of templates shows:
PL*.FRM  player forms
AD*.FRM  adult forms
SP*.FRM  sponsor forms

Up, Down, PgUp, PgDn, Home and End move in it, Enter prints and Esc goes back. NO FORMS EXIST means the folder has no template for this kind of record. F2 pauses and Esc stops between and inside forms.
@ BLANK FORMS
Forms - Blank Data prints copies of a form with underscores where the record's fields would go, to be filled in by hand: registration forms to hand out, for example.

The program asks "Enter number of BLANK forms to print:" (it starts as 01), then lets you choose the template. No records are tagged. The league's own details from the charter record (its name and address) are still printed.
@ FORM TEMPLATES
A form template is a plain text file in the league folder, written as the page should look. Field references and printer codes in the template are replaced when the form is printed: a field reference by the value of the record's field, a printer code by a printer setting (bold, condensed print, a new page) or by the report date.

Lines starting with an apostrophe or with REM are comments and are not printed. A form is at most 90 lines of 132 characters.

Try a change on the screen first (Output to Screen).
@ PRINTERS
The printer is set in the [printer] table of the context file (SUITE.TOML):

device  where printing goes:
cups-text:  the default CUPS queue, as plain text
cups-text:QUEUE  the CUPS queue QUEUE, as plain text
cups:QUEUE  the queue QUEUE, bytes sent as they are (for printers that understand the printer codes)
|COMMAND  the report is piped into a command, for example |lpr -P office
a path  the report is added to the end of that file; the demo league prints to printer.out

label  the name shown in "Printing to"
page_length  lines on a page, normally 66
page_eject  what ends a page, normally a form feed
report_date  the date in the headings; empty is today

init, normal, condensed, bold_on, bold_off and the other printer texts are the codes for the printer's modes; they start as the usual Epson codes. The set-up codes (init, normal, condensed) are not written into a report sent to the screen.
@ LINE EDITOR
Wherever the program asks you to type, the answer is edited in a field on the screen.

Letters, digits  type over the field at the cursor
Ins  insert mode on or off; INSERT shows at the bottom right while it is on
Del  remove the character at the cursor
Backspace  blank the character before the cursor
Left, Right  move the cursor
Home  the start of the field
End  after the last character typed
Ctrl-Y  blank the field from the cursor to its end (Ctrl-End too)
Enter  accept the answer
Esc  cancel; most questions then go back to the main menu
F1  this help

A field holding a number starts in insert mode at its right end: the digits you type push in from the right, as on a calculator.
)";
}

}  // namespace vevuz1
