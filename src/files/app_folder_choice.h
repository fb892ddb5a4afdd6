// app_folder_choice.h - the start-up choice of the application folder, remembered in "config.txt".
//
// The chooser itself belongs to the window layer; it is passed in, so the choice runs (and is
// tested) without one.
#pragma once

#include <functional>

#include "kernel/text_ref.h"

inline constexpr TextRef kConfigFile = "config.txt"_t;
inline constexpr TextRef kAppFolderTitle = "Kestrion. Seleccionar Carpeta de Aplicaci\xF3n"_t;

// Shows a folder chooser opened at `start` under `title`; answers the chosen folder, or a failed
// text (or an empty one) when the user cancels.
using FolderAsker = std::function<TextRef(TextRef start, TextRef title)>;

// Asks for the application folder, starting at the content of "config.txt" in the working folder
// (the working folder itself when that is missing or empty). When the chosen folder differs from
// the working folder, it replaces the content of "config.txt" (the path alone, no line end), becomes
// the working folder and AppPathInit(13) runs. 0, 122 when the user cancelled (the main window then
// closes), or the first failure (131 when "config.txt" could not be written, 0xFFFF when the folder
// could not be entered).
[[nodiscard]] ResultCode AppFolderChoose(const FolderAsker& ask);
