// error_box.h - showing a result code to the user.
//
// The box's text is the code's error text; codes below 128 show in an exclamation box titled with
// message 0012, errors in a stop box titled with message 0013.
#pragma once

#include <string>
#include <string_view>

#include "kernel/error_text.h"

// Box kinds as the dialog host numbers them.
inline constexpr int kErrorBoxWarningKind = 1;  // exclamation icon, OK
inline constexpr int kErrorBoxErrorKind = 3;    // stop icon, OK

struct ErrorBoxContent {
  std::string text;
  std::string title;
  int kind = kErrorBoxWarningKind;
};

// Text, title and kind of the box for a code (already resolved), from texts taken beforehand.
// Used as well where the box is shown after the kernel is gone.
ErrorBoxContent ErrorBoxCompose(ResultCode code, const ErrorTextParts& parts, std::string_view warningTitle,
                                std::string_view errorTitle);

// Shows the code's box (0xFFFF: the code noted first), then clears the error detail. The last-error
// record stays.
void ErrorBox(ResultCode code);
