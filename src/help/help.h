// help.h - the help of an application: its help pages in the HTML viewer, numbered help topics in a
// message box, and the about box. Free of the window system, so that the input forms, the designer
// and the batch tool can all use it.
//
// Help files are looked for in the definitions folder (slot (0,5)), then in the help folder (slot
// (0,7), set at start-up by HelpFolderSet, kernel/language.h), then in the program's own folder,
// where the designer's help files (SCR_MAIN.HLP, SCR_FLDS.HLP) are installed beside it. The application reference in slot
// (0,2) reads "prefix:area": its first two characters are the application's prefix, the part after
// ":" names the application's help area below the help download location, which is the setting
// KESTRION_HELP_URL.
#pragma once

#include "kernel/text_ref.h"

inline constexpr TextRef kHelpIndexPage = "index.html"_t;
inline constexpr TextRef kHelpFilePattern = "%sHELP.HLP"_t;
inline constexpr const char* kHelpLocationSetting = "KESTRION_HELP_URL";
inline constexpr TextRef kAboutYear = "2017"_t, kAboutVersion = "2.20"_t, kAboutBase = "1900"_t;
// Topics above this number are keyed with four digits, those up to it with two.
inline constexpr uint16_t kHelpTopicShortKeys = 100;

// The path of a help file as a new accumulator: the name (an empty one means "%sHELP.HLP" with the
// application's prefix) as given or in the help folders; failing that, the name with the language
// suffix (LangFileName) the same way. A relative path found is made absolute from the working
// folder. The empty text when neither is found.
TextRef HelpFile(TextRef name);

// The local help pages: HelpFile (prefix + "index.html"), else HelpFile ("index.html"), opened with
// the HTML viewer. Without either, InfoBox titled with message 0071 holding message 0072, a line
// break and the path looked for. A viewer that cannot be started is shown with ErrorBox.
void HelpPages(TextRef prefix);

// The "Ayuda" command: the application's help area below the help download location in the HTML
// viewer when both are known; otherwise HelpPages with the application's prefix.
void HelpCommand();

// Shows a topic of a help file: `text` is "file,number" (an empty file: the application's help
// file). The topic's lines are those keyed with its number (KeyedRead type 1 up to topic 100, type
// 3 above); the first is the title, the others joined with CR LF the text, shown with InfoBox.
// 0, or 164 when no line was read.
[[nodiscard]] ResultCode HelpTopic(TextRef text);

// The about box: message 0076 filled with "2017", the application name (slot (0,3)), "2.20", the
// data-file engine's level, the language code (slot (0,4)), the extra text, "1900", the program's
// path (word 1 of the command line), the definitions folder and the data folder; shown with InfoBox
// titled with message 0075.
void AboutBox(TextRef extra);

// An information box (MsgBox kind 0) with the given title.
void InfoBox(TextRef title, TextRef text);
