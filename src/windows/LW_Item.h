// TLcfItemWindow: the party's inventory as a two-column list with a help line above it that
// describes the item under the cursor; the menu and the battle scene show it. It reads the
// inventory, the item records and the scene it is given, owns its help window, and asks its
// TItemRules which entries may be used.
#pragma once

#include <cstdint>

#include "windows/GameWindows.h"
#include "windows/LW_Help.h"

class TLcfItem;
class TLcfgPartyInfo;
class TLcfgSystem;

// Whether an item may be chosen for use now. The party and the actors decide; the list only
// colours its entries by the answer.
class TItemRules {
 public:
  virtual ~TItemRules() = default;
  // By the party as a whole, in the current scene.
  virtual bool IsItemUsable(int32_t ItemId) const = 0;
  // By one actor.
  virtual bool CanUseItem(int32_t ActorId, int32_t ItemId) const = 0;
};

class TLcfItemWindow : public TLcfWindow {
 public:
  TLcfItemWindow(const TWindowContext& Context, const TLcfItem& Items, const TLcfgSystem& System,
                 const TLcfgPartyInfo& Party, const TItemRules& Rules);

  // Opens the list for ActorId (0 or less: the party as a whole) in the menu's geometry, or in
  // the lower third of the screen anywhere else, with the cursor active on the first entry.
  void ShowFor(int32_t ActorId);
  int32_t ActorId() const { return ActorId_; }
  // The item id under the cursor; 0 when the inventory is empty.
  int32_t SelectedItem() const;
  void UpdateHelp();
  const TLcfHelpWindow& HelpWindow() const { return HelpWindow_; }

  void Update() override;
  void Draw() override;
  void Close() override;

 protected:
  void DrawItem(int32_t X, int32_t Y, int32_t I) override;

 private:
  bool IsUsable(int32_t ItemId) const;

  const TLcfItem& Items_;
  const TLcfgSystem& System_;
  const TLcfgPartyInfo& Party_;
  const TItemRules& Rules_;
  int32_t ActorId_ = 0;
  TLcfHelpWindow HelpWindow_;
};
