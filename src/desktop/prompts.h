// prompts.h - message boxes, yes/no questions, the choice window and popup menus.
//
// Every modal question and notice of the system goes through MsgBox. Its answer is one letter taken
// from message 0011 ("Ss,Nn": the first character of item 1 means yes, of item 2 no), so that a
// translated catalog also translates the answers. The boxes are shown by the dialog host: the window
// layer when it runs, standard error in the batch tool.
#pragma once

#include "kernel/text_ref.h"
#include "os/window_handle.h"

// Box kinds (icon and buttons) and their default captions:
// 0 information/OK (0014), 1 exclamation/OK (0012), 2 information/OK+Cancel (0014), 3 stop/OK (0013),
// 4 stop/Retry+Cancel (0012), 5 information/Yes+No (0014), 6 information/Yes+No+Cancel (0014),
// 7 exclamation/Save+Discard+Cancel (0014), other: no icon/OK (0014).
//
// Shows the box and answers the yes letter for OK, Yes, Retry or Save, the no letter for No or
// Discard, 3 for Cancel,
// Abort or Ignore, 0 when no box could be shown. An empty caption takes the kind's. With no runtime
// window open, input still waiting is thrown away first so that no stale key press answers the box.
char MsgBox(TextRef text, TextRef caption, int kind);

// True when MsgBox (text, default caption, kind 5) answers with the yes letter.
bool AskYesNo(TextRef text);

// The question before unsaved changes go: a box of kind 7 ("Guardar", "Descartar", "Cancelar", with
// "Cancelar" the default and Esc's answer) with the default caption. Cancel when no box could be
// shown.
enum class SaveChoice { Save, Discard, Cancel };
SaveChoice AskSaveDiscard(TextRef text);

// MsgBox (text, default caption, kind 6): yes, no, or cancel (also when no box could be shown).
enum class YesNoCancel { Yes, No, Cancel };
YesNoCancel AskYesNoCancel(TextRef text);

// The choice window over a comma list of choices: the 1-based number chosen; 0 when cancelled or
// the list is empty; 0xFFFF when the title is empty. Flag 2: a list box instead of push buttons;
// flag 4: placed by the control that has the focus; a given `at` places its top-left corner there
// (on the screen). The window is always made (flag 1).
uint16_t ChoiceBox(TextRef title, TextRef choices, int flags, const PixelPoint* at = nullptr);

// A popup menu of the comma list's items at `at` (null: the mouse position): the 1-based number of
// the chosen item, or 0.
int PopupMenu(WindowHandle owner, TextRef items, const PixelPoint* at);
