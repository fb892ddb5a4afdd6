// action_result.h - what an action handler answers: not handled, or handled with a code and,
// apart from the code, whether the window is to close.
//
// A code below 122 is an action, 122 and above a result code (a failure or condition to show).
// "Not handled" is no code at all, so that a handler's real 163 stays a 163.
#pragma once

#include <cstdint>

class ActionResult {
 public:
  // The answer of a handler that does not know the code.
  static constexpr ActionResult NotHandled() { return ActionResult(false, 0, false); }
  // Handled, answering `code` (0: nothing more to do).
  static constexpr ActionResult Done(int code = 0) { return ActionResult(true, code, false); }
  // Handled, and the window is to close.
  static constexpr ActionResult Close(int code = 0) { return ActionResult(true, code, true); }
  // A code as the runtime's 16-bit convention packs it: below 122, bit 8 asks the window to close
  // and is no part of the code.
  static constexpr ActionResult Packed(int code) {
    return code >= 0 && code < kFirstResultCode && (code & kPackedCloseBit) ? Close(code & ~kPackedCloseBit)
                                                                             : Done(code);
  }

  [[nodiscard]] constexpr bool handled() const { return handled_; }
  [[nodiscard]] constexpr bool closes() const { return closes_; }
  [[nodiscard]] constexpr int code() const { return code_; }
  // A handled answer that is an action (below 122), not a result code.
  [[nodiscard]] constexpr bool IsAction() const { return handled_ && code_ >= 0 && code_ < kFirstResultCode; }
  // A handled answer that asks for nothing more: code 0, the window staying.
  [[nodiscard]] constexpr bool IsNothing() const { return handled_ && code_ == 0 && !closes_; }
  // The same answer with `bits` of its action code cleared (result codes keep every bit).
  [[nodiscard]] constexpr ActionResult WithoutBits(int bits) const {
    return IsAction() ? ActionResult(handled_, code_ & ~bits, closes_) : *this;
  }
  // The same answer, the window no longer to close (the close has been asked for).
  [[nodiscard]] constexpr ActionResult Closed() const { return ActionResult(handled_, code_, false); }

  friend constexpr bool operator==(const ActionResult&, const ActionResult&) = default;

  static constexpr int kFirstResultCode = 122;

 private:
  static constexpr int kPackedCloseBit = 8;
  constexpr ActionResult(bool handled, int code, bool closes) : handled_(handled), closes_(closes), code_(code) {}

  bool handled_;
  bool closes_;
  int code_;
};
