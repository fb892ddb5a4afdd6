// help_pages.cpp - the "Ayuda" command: remote help area or local help pages in the HTML viewer.
#include <string>

#include "desktop/error_box.h"
#include "desktop/viewers.h"
#include "help/help.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "os/environment.h"

namespace {

constexpr uint16_t kHtmlViewer = 2;

void Shown(ResultCode code) {
  if (code) ErrorBox(code);
}

// The area joined below the download location as a web address: forward slashes throughout.
TextRef RemoteAddress(const std::string& location, TextRef area) {
  std::string address = location;
  while (!address.empty() && address.back() == '/') address.pop_back();
  std::string below(area.view());
  for (char& c : below)
    if (c == '\\') c = '/';
  while (!below.empty() && below.front() == '/') below.erase(below.begin());
  address += "/" + below;
  if (address.size() > kMaxTextLength) return TextRef::Fail(rc::kStringTooLong);
  return AcumPush(TextRef(address.data(), static_cast<uint16_t>(address.size())));
}

}  // namespace

void HelpPages(TextRef prefix) {
  PoolScope scope;
  TextRef page = HelpFile(StrConcat(prefix, kHelpIndexPage));
  if (page.len == 0) page = HelpFile(kHelpIndexPage);
  if (page.len == 0) {
    InfoBox(MsgText("0071"_t), StrConcat(StrConcat(MsgText("0072"_t), "\r\n"_t), page));
    return;
  }
  Shown(ViewerOpen(kHtmlViewer, page));
}

void HelpCommand() {
  PoolScope scope;
  const TextRef reference = EnvGet(env::kAppGroup, env::kApName);
  const TextRef area = StrCopy(StrTrim(StrItem(reference, ':', 2), trim::kBoth));
  // A setting Windows-1252 cannot hold is no usable address: the local pages serve instead.
  std::string location;
  if (!EnvironmentValue(kHelpLocationSetting, location)) location.clear();
  if (area.len > 0 && !location.empty()) {
    Shown(ViewerOpenAddress(kHtmlViewer, RemoteAddress(location, area)));
    return;
  }
  HelpPages(StrCopy(StrMid(StrItem(EnvGet(env::kAppGroup, env::kApName), ':', 1), 0, 2)));
}
