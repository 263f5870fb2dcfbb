// TLcfGoldWindow: the small window with the party's gold and the currency name, shown by the
// message window, the menu and the shops. It reads the party and the vocabulary it is given and
// owns neither; the amount is drawn when the window is refreshed while open.
#pragma once

#include "windows/GameWindows.h"

class TLcfgPartyInfo;
class TLcfVocabulary;

class TLcfGoldWindow : public TLcfWindow {
 public:
  TLcfGoldWindow(const TWindowContext& Context, const TLcfgPartyInfo& Party, const TLcfVocabulary& Terms);

  // The frame, then the amount and the currency right-aligned on the first row, only while the
  // window is open: an opening window shows the amount once its animation ends.
  void Refresh() override;
  void Update() override;

 private:
  const TLcfgPartyInfo& Party_;
  const TLcfVocabulary& Terms_;
};
