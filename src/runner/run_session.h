// run_session.h - the runner's state: the menus open, one inside the other, and what a choice in
// the current one leads to. The front end shows the current menu, hands over the user's choice and
// shows the screen an answer names; nothing here draws.
#pragma once

#include <string>
#include <vector>

#include "runner/run_menu.h"

class RunSession {
 public:
  // Opens screen 1 of the menu set as the first menu. 0, or the failure (nothing open).
  [[nodiscard]] ResultCode Start(const std::string& menuSet);

  // Choice `item` (1-based) of the current menu, its action in `action`: a screen to show (looked
  // up: its type and parameters filled), a nested menu opened (it is now current), back (the
  // current menu closed: from the first menu the session ends), a procedure or document to run.
  // A failure (an EXEC$ item that says nothing usable, a screen the set does not have, a nested
  // menu that is not a menu screen) is noted naming the menu and item; the menu stays current.
  [[nodiscard]] ResultCode Choose(uint16_t item, RunAction& action);
  // Closes the current menu (Esc): the session ends after the first menu.
  void Back();

  [[nodiscard]] bool Ended() const { return menus_.empty(); }
  [[nodiscard]] size_t Depth() const { return menus_.size(); }
  // The current menu and where it comes from; only while not ended.
  [[nodiscard]] const RunMenu& Menu() const { return menus_.back().menu; }
  [[nodiscard]] const RunPlace& Place() const { return menus_.back().place; }
  // The current menu's status line: STATMSG$ with its [expressions] expanded (as written when
  // an expression fails).
  [[nodiscard]] std::string Status() const;

 private:
  struct Open {
    RunPlace place;
    RunMenu menu;
  };
  // Reads the menu screen at `place`, runs its LOAD$ and makes it current.
  [[nodiscard]] ResultCode OpenMenu(const RunPlace& place);

  std::vector<Open> menus_;
};
