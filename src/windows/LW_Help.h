// TLcfHelpWindow: the one-line window above a list that describes the entry under the cursor.
// The list that owns it sets its text whenever the cursor may have moved; setting the same
// text again draws nothing.
#pragma once

#include <string>
#include <string_view>

#include "windows/GameWindows.h"

class TLcfHelpWindow : public TLcfWindow {
 public:
  using TLcfWindow::TLcfWindow;

  // Single-byte spaces become 3-pixel gaps (byte 0x01), so a sentence fits the line.
  void SetText(std::string_view Text);
  const std::string& HelpText() const { return HelpText_; }

  void Refresh() override;
  void Close() override;

 private:
  std::string HelpText_;
};
