// messages.h - numbered messages: every text the user sees is asked for by a four-digit number.
//
// A request is the number, optionally followed by one blank and a default text. It is answered
// from the loaded language modules, else from the request's default, else from the built-in
// catalog (the Spanish texts the runtime carries).
#pragma once

#include "kernel/text_ref.h"

// The message number of a request: its first four characters read as decimal digits (0 when they
// do not read as a number).
uint16_t MsgNumber(TextRef request);

// The text of the request; a new accumulator. Loads the language modules on the first request.
// A number that no loaded module covers answers with the default, or from the built-in catalog.
TextRef MsgText(TextRef request);

// The built-in catalog's text for the request's number, up to the next tab; the empty text when the
// catalog has no such message. A view of constant text.
TextRef MsgBuiltin(TextRef request);

// The built-in catalog: entries "NNNN text" separated by tab characters (menu entries hold further
// tab-separated lines). Windows-1252.
TextRef MsgCatalog();
