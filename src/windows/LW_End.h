// TLcfEndWindow: the Yes/No choice of ending the game, centred under the question window that
// it owns, each sized from its texts. It reads the vocabulary it is given.
#pragma once

#include <cstdint>

#include "windows/GameWindows.h"

class TLcfVocabulary;

class TLcfEndWindow : public TLcfWindow {
 public:
  enum EChoice { ChoiceYes = 0, ChoiceNo = 1 };

  TLcfEndWindow(const TWindowContext& Context, const TLcfVocabulary& Terms);

  // The question and the choice with the cursor active on Yes.
  void ShowQuestion();
  const TLcfWindow& QuestionWindow() const { return QuestionWindow_; }

  void Draw() override;
  void Close() override;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  const TLcfVocabulary& Terms_;
  TLcfWindow QuestionWindow_;
};
