// designer_window.h - the designers' client area: which controls it holds, and the window title.
#pragma once

#include <string>
#include <string_view>

#include "kernel/text_ref.h"
#include "platform/window.h"

inline constexpr uint16_t kEditAreaId = 2500;   // the edit area of the screen, document and procedure designers
inline constexpr uint16_t kPictureId = 2600;    // the picture shown when no edit area is
inline constexpr int kPictureMargin = 3;
inline constexpr int kScreenEditTop = 25;       // the screen designer's edit area starts below its buttons
inline constexpr size_t kEditTextLimit = 16384;  // the most of a layout text the edit area gives

// The keys the edit area hands to the window it sits in, which the edit would otherwise keep: Esc,
// Ctrl+Z and Ctrl+Y. They come as the edit area's command with this notification and the virtual
// key as lParam.
inline constexpr uint16_t kEditKeyNotification = 0x0402;

// The designer window's edit area; kNoWindow when it has none.
inline WindowHandle EditArea(WindowHandle window) { return WinChildById(window, kEditAreaId); }

// Controls that a designer other than the structure editor puts above its edit area (the screen
// designer's buttons); installed by that designer. Null: none.
using DesignerControlsBuilder = void (*)(WindowHandle window);
void DesignerControlsInstall(uint16_t kind, DesignerControlsBuilder builder);


// Follows the file's name in the title while the current kind has unsaved changes.
inline constexpr std::string_view kModifiedMark = "*";

// Sets the window title from item (current kind) of message 1001: the application description
// (slot (0,3)), the name part of the file named in group 10's `slot` (message 1006 "New" when
// empty) with the modified mark after it while the kind has unsaved changes, and, for the screen
// designer, the current screen number. Kind 5 has no item: empty title.
void DesignerTitle(WindowHandle window, uint16_t slot);
// DesignerTitle of the designers' window for the current kind's slot (after a change or a save).
void DesignerTitleRefresh();

// When the current kind differs from the shown one, or the shown one is the structure editor: takes
// down the shown kind's controls (list views; or the edit area, whose text is kept in the kind's text
// slot) and every other control of the window, then builds the current kind's: the picture for
// kinds 1 and 5, the edit area filled from the kind's text slot for kinds 2 to 4 (below the
// installed controls for kind 2). The shown kind becomes the current kind.
void DesignerLayout(WindowHandle window);

// Shows the designer picture over the client area, 3 pixels inside it (the empty designer).
void DesignerPicture(WindowHandle window);

// The text slot of group 10 that the edit area of kind k shows (4, 6 or 8); 0 for other kinds.
uint16_t DesignerTextSlot(uint16_t kind);
