// screen_type.h - the four screen types, told from a screen's parameter text.
#pragma once

#include "kernel/text_ref.h"

// Basic (maintenance), extended (header and lines), menu and report screens.
enum class ScreenType { Basic, Extended, Menu, Report };
// Extended when a parameter of the list 31-48 is present, else menu for the list 1-9, else report
// for the list 91-99, else basic.
ScreenType ScreenTypeOf(TextRef params);
