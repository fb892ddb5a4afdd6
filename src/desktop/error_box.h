// error_box.h - showing a result code to the user.
//
// The box's text is the code's error text; its title and icon follow the kind of code: success in
// an information box and codes below 128 in an exclamation box, both titled with message 0012;
// errors in a stop box titled "Error" (message 0009). The fatal title (message 0013) is kept for
// the boxes of what ends the program (start-up and shut-down).
#pragma once

#include <string>
#include <string_view>

#include "kernel/error_text.h"

// Box kinds as the dialog host numbers them.
inline constexpr int kErrorBoxInformationKind = 0;  // information icon, OK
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

// The title of a box that reports an error the program goes on after: "Error" (message 0009).
TextRef ErrorBoxErrorTitle();

// Shows the code's box (0xFFFF: the code noted first), then clears the error detail. The last-error
// record stays.
void ErrorBox(ResultCode code);
