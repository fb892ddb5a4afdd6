// connection_form.cpp - asking a server connection's settings with the connection form.
#include "shell/connection_form.h"

#include <string.h>

#include <string>

#include "format/mask_params.h"
#include "forms/forms.h"
#include "kernel/env_table.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/codepage.h"

namespace {

constexpr uint16_t kSpecMaximum = 1024;
// The answers, in the order of message 0091.
enum Answer : uint16_t { kServer = 1, kDatabase, kUser, kPassword, kRemember };

// A UTF-8 setting as the form's Windows-1252 text, quoted as an initial value.
TextRef Quoted(const std::string& utf8) {
  const std::string narrow = NarrowText(Utf8ToUtf16(utf8));
  const TextRef text = AcumPush(TextRef(narrow.data(), static_cast<uint16_t>(std::min(narrow.size(), kMaxTextLength))));
  return StrQuote(text, '\'');
}

// Answer n of the values list, unquoted, in UTF-8.
std::string AnswerText(TextRef values, uint16_t n) {
  PoolScope scope;
  return Utf16ToUtf8(WindowText(StrNormalize(StrItem(values, ',', n)).view()));
}

}  // namespace

ResultCode ConnectionFormAsk(PgLogin& login) {
  PoolScope scope;
  const TextRef spec = StrFillPlaces(kSpecMaximum, MsgText("0091"_t),
                                     {Quoted(login.host), Quoted(login.database), Quoted(login.user), "''"_t});
  if (spec.failed()) return spec.code();
  FormResult result;
  {
    // "Recordar (S/N)" is answered with the language's own logical letters (message 0019).
    const std::string before(MaskParamsCurrent().view());
    if (const ResultCode code = MaskParamsSet(MsgText("0019"_t))) return code;
    result = FormRun(MsgText("0090"_t), spec);
    (void)MaskParamsSet(TextRef(before.data(), static_cast<uint16_t>(before.size())));  // it fitted before
  }
  // The form keeps its last answers for its next showing; these hold the password, so they go.
  const ResultCode cleared = EnvSet(formslot::kGroup, formslot::kAnswers, ""_t);
  if (result.status) return result.status;
  login.host = AnswerText(result.values, kServer);
  login.database = AnswerText(result.values, kDatabase);
  login.user = AnswerText(result.values, kUser);
  login.password = AnswerText(result.values, kPassword);
  {
    PoolScope remember;
    login.remember = StrToInt(StrNormalize(StrItem(result.values, ',', kRemember))) == 1;
  }
  // The answers' pool text is overwritten before the pool may hand its room to anything else.
  if (result.values.ok()) explicit_bzero(const_cast<char*>(result.values.ptr), result.values.len);
  return cleared;
}
