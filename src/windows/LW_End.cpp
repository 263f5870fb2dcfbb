/*
 * Shows the end-game question in a window of its own, with a one-column Yes/No choice below it.
 * Both are centred on the screen and sized from their texts, and Draw and Close carry the question
 * window along with the choice.
 */
#include "windows/LW_End.h"

#include <algorithm>

#include "database/LD_Vocabulary.h"

namespace {

constexpr int32_t ScreenCentre = 160, QuestionTop = 72, ChoiceTop = 120;
constexpr int32_t QuestionHeight = 32, ChoiceHeight = 48, TextColor = 0;

// Text is measured in bytes: a double-byte character is two half-width cells wide.
int32_t WidthFor(size_t Characters) { return int32_t(std::min<size_t>(Characters, 1000)) * 6 + 16; }

}  // namespace

TLcfEndWindow::TLcfEndWindow(const TWindowContext& Context, const TLcfVocabulary& Terms)
    : TLcfWindow(Context), Terms_(Terms), QuestionWindow_(Context) {}

void TLcfEndWindow::ShowQuestion() {
  // A question of 20 bytes is 20 × 6 + 16 = 136 pixels wide and starts at 160 − 68 = 92.
  const int32_t QuestionWidth = WidthFor(Terms_.EndGameQuestion.size());
  QuestionWindow_.Setup(ScreenCentre - QuestionWidth / 2, QuestionTop, QuestionWidth, QuestionHeight, false);
  QuestionWindow_.DrawText(8, 8, Terms_.EndGameQuestion, TextColor, true);
  // The choice is as wide as the longer of Yes and No.
  const int32_t ChoiceWidth = WidthFor(std::max(Terms_.Yes.size(), Terms_.No.size()));
  SetColumns(1);
  Open(ScreenCentre - ChoiceWidth / 2, ChoiceTop, ChoiceWidth, ChoiceHeight, false);
  SetActive(true);
}

void TLcfEndWindow::DrawItem(int32_t X, int32_t Y, int32_t I) {
  DrawText(X, Y, I == ChoiceYes ? Terms_.Yes : Terms_.No, TextColor);
}

void TLcfEndWindow::Draw() {
  TLcfWindow::Draw();
  QuestionWindow_.Draw();
}

void TLcfEndWindow::Close() {
  // The owned question window closes with the choice, just as Draw draws it after the choice.
  QuestionWindow_.Close();
  TLcfWindow::Close();
}
