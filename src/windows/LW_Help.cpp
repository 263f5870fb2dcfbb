#include "windows/LW_Help.h"

#include "graphics/GR_Font.h"

namespace {

constexpr char NarrowSpace = '\x01';

// The second byte of a double-byte character is never a space, whatever its value.
std::string WithNarrowSpaces(std::string_view Text) {
  std::string Result(Text);
  for (size_t I = 0; I < Result.size(); ++I) {
    if (IsLeadByte(uint8_t(Result[I]))) {
      ++I;
    } else if (Result[I] == ' ') {
      Result[I] = NarrowSpace;
    }
  }
  return Result;
}

}  // namespace

void TLcfHelpWindow::SetText(std::string_view Text) {
  std::string Narrow = WithNarrowSpaces(Text);
  if (Narrow == HelpText_) return;
  HelpText_ = std::move(Narrow);
  Refresh();
}

void TLcfHelpWindow::Refresh() {
  TLcfWindow::Refresh();
  DrawText(8, 8, HelpText_, 0, true);
}

void TLcfHelpWindow::Close() {
  HelpText_.clear();
  TLcfWindow::Close();
}
