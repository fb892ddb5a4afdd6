// designer_window.cpp - the designer's title and the controls of the client area by kind.
#include "designers/designer_window.h"

#include <array>
#include <string>

#include "designers/designer_state.h"
#include "designers/list_views.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "platform/runtime_windows.h"

namespace {

// Switches the client area between designers and builds the window title from the state record. A
// layout takes down the shown kind's controls, storing the edit area's text in environment group
// 10, then builds the current kind's controls from that same group, so the text survives a switch.
// Builders are looked up by kind while the layout runs, so one has to be installed before the
// layout that should show its controls. The title reads the current kind and its modified bit, and
// needs a refresh after either changes.
std::array<DesignerControlsBuilder, designer::kKinds + 1> gBuilders{};

void TakeDown(WindowHandle window, uint16_t shown) {
  if (shown == designer::kStructure) {
    // Dropping by index also resets the stored handles, which destroying the window's controls
    // alone would not do.
    for (uint16_t index = 0; index < kListViewCount; ++index) ListViewDrop(index);
  } else if (const uint16_t slot = DesignerTextSlot(shown)) {
    // The newest text is in the control itself, so it has to be read before the controls are
    // destroyed below.
    const std::string text = WinTextGet(WinChildById(window, kEditAreaId));
    (void)EnvSet(designer::kGroup, slot, TextRef(text.data(), static_cast<uint16_t>(std::min<size_t>(text.size(), kMaxTextLength))));
  }
  WinDestroyControls(window);
}

intptr_t EditAreaKeyProc(const WindowMessage& message) {
  if (message.code == wm::kKeyDown) {
    const bool withControl = message.lParam & wm::kKeyWithControl;
    if (message.wParam == vk::kEscape || (withControl && (message.wParam == 'Z' || message.wParam == 'Y'))) {
      // The low 16 bits carry the control id and the next 16 the notification: 2500 (0x09C4) with
      // 0x0402 gives 0x040209C4. The parent needs both to tell a handed-over key from other
      // commands.
      const uint64_t command = WinControlId(message.window) | (uint64_t{kEditKeyNotification} << 16);
      WinSend(WinParent(message.window), wm::kCommand, command, static_cast<int64_t>(message.wParam));
      // Returning here keeps the key from the default procedure, so the edit does not act on it as
      // well.
      return 1;
    }
  }
  return WinDefaultProc(message);
}

void MakeEditArea(WindowHandle window, int top, uint16_t slot) {
  const PixelPoint client = WinClientSize(window);
  const uint32_t style = ws::kChild | ws::kVisible | ws::kBorder | ws::kTabStop | ws::kVScroll | ws::kHScroll |
                         ws::kEditMultiline;
  // The area fills what is left below `top`: in a client area 400 high, a top of 25 leaves a
  // height of 375.
  const WindowHandle edit = WinCreateControl(window, kClassEdit, EnvGet(designer::kGroup, slot).view(), style, 0, top,
                                             client.x, client.y - top, kEditAreaId);
  (void)ControlFont(edit, 2);
  WinSetProc(edit, EditAreaKeyProc);
}

}  // namespace

void DesignerPicture(WindowHandle window) {
  const PixelPoint client = WinClientSize(window);
  // The margin is taken off twice because it applies on both sides: a client area of 300 by 200
  // gives a picture of 294 by 194 at (3, 3).
  const WindowHandle picture = WinCreateControl(window, kClassStatic, "", ws::kChild | ws::kVisible, kPictureMargin,
                                                kPictureMargin, client.x - 2 * kPictureMargin,
                                                client.y - 2 * kPictureMargin, kPictureId);
  StaticSetPicture(picture, picture::kDesignerScene);
}

void DesignerControlsInstall(uint16_t kind, DesignerControlsBuilder builder) {
  if (kind >= 1 && kind <= designer::kKinds) gBuilders[kind] = builder;
}

uint16_t DesignerTextSlot(uint16_t kind) {
  switch (kind) {
    case designer::kScreen: return designer::kScreenTextSlot;
    case designer::kDocument: return designer::kDocumentTextSlot;
    case designer::kProcedure: return designer::kProcedureTextSlot;
    default: return 0;
  }
}

void DesignerTitle(WindowHandle window, uint16_t slot) {
  PoolScope scope;
  const DesignerStateRecord& state = DesignerState();
  // The current kind picks the format by its place in the comma list, so the items have to stay in
  // kind order and must not contain commas themselves.
  const TextRef format = StrItem(
      MsgText("1001 %s File Structure (%s%s),%s Screen Design (%s #%s),%s Document Design (%s%s),%s Script Edition (%s%s)"_t),
      ',', state.currentKind);
  TextRef name = PathSplit(EnvGet(designer::kGroup, slot), pathpart::kName);
  if (name.len == 0) name = MsgText("1006 New"_t);
  std::string shownName(name.view());
  if (ModifiedTest()) shownName += kModifiedMark;
  // Other kinds pass an empty third text, which makes their last place vanish. With the wording
  // above, screen 3 of a changed file CLIENTS reads "Screen Design (CLIENTS* #3)" after the
  // application description.
  const std::string screen = state.currentKind == designer::kScreen ? std::to_string(state.screenNumber) : std::string();
  const auto text = [](const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); };
  const TextRef title =
      StrFillPlaces(kMaxTextLength, format, {EnvGet(env::kAppGroup, env::kApDescrip), text(shownName), text(screen)});
  // A title that could not be built is shown as an empty one.
  WinTextSet(window, title.ok() ? title.view() : std::string_view());
}

void DesignerTitleRefresh() {
  const DesignerStateRecord& state = DesignerState();
  // After a reset the record holds no window, so a refresh is then skipped.
  if (WinExists(state.window)) DesignerTitle(state.window, DesignerSlot(state.currentKind));
}

void DesignerLayout(WindowHandle window) {
  DesignerStateRecord& state = DesignerState();
  // Staying on the same kind keeps its controls, and with them the edit area's text and undo
  // history. The structure editor is rebuilt even when it is already shown.
  if (state.currentKind == state.shownKind && state.shownKind != designer::kStructure) return;
  TakeDown(window, state.shownKind);
  switch (state.currentKind) {
    case designer::kScreen:
      if (gBuilders[designer::kScreen]) gBuilders[designer::kScreen](window);
      MakeEditArea(window, kScreenEditTop, designer::kScreenTextSlot);
      break;
    case designer::kDocument:
    case designer::kProcedure:
      MakeEditArea(window, 0, DesignerTextSlot(state.currentKind));
      break;
    default:
      DesignerPicture(window);
      break;
  }
  // Updated last, because the take-down above needs the old kind to know what to store, and the
  // next layout compares against this value.
  state.shownKind = state.currentKind;
}
