// native_dialogs.h - the toolkit's modal dialogs as the dialog host's entries.
#pragma once

// Installs the message box, file dialog, folder browser, popup menu, choice window, the runtime
// window test, the input discarding and the following of programs of the window layer as the
// dialog host.
void NativeDialogsInstall();
