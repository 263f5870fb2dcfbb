/*
 * Draws the party's gold and the currency name; Update calls Refresh whenever the window opens or
 * closes, so the texts appear once it is open.
 */
#include "windows/LW_Gold.h"

#include <cstdio>

#include "database/LD_Vocabulary.h"
#include "state/LGD_PartyInfo.h"

namespace {

constexpr int32_t AmountColor = 0, CurrencyColor = 1;
// Six digits of amount, then the currency, which ends 8 pixels before the right edge.
constexpr int32_t CurrencyRightMargin = 8, AmountWidth = 36;

}  // namespace

TLcfGoldWindow::TLcfGoldWindow(const TWindowContext& Context, const TLcfgPartyInfo& Party,
                               const TLcfVocabulary& Terms)
    : TLcfWindow(Context), Party_(Party), Terms_(Terms) {}

void TLcfGoldWindow::Refresh() {
  TLcfWindow::Refresh();
  if (!IsOpen()) return;
  char Amount[16];
  std::snprintf(Amount, sizeof Amount, "%6d", Party_.Gold);
  // The currency is placed 6 pixels per byte from the right edge: with a width of 88 and a 1-byte
  // name, 88 - 6 - 8 = 74, so the amount starts at 38.
  const int32_t CurrencyLeft = Width() - 6 * int32_t(Terms_.Currency.size()) - CurrencyRightMargin;
  DrawText(CurrencyLeft - AmountWidth, 8, Amount, AmountColor, true);
  DrawText(CurrencyLeft, 8, Terms_.Currency, CurrencyColor, true);
}

void TLcfGoldWindow::Update() {
  const bool WasOpen = IsOpen();
  TLcfWindow::Update();
  if (IsOpen() != WasOpen) Refresh();
}
