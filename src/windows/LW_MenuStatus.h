// The menu's two party panels: TLcfMenuStatusWindow1, the status of every member beside the
// command list, and TLcfMenuStatusWindow2, the target panel of an item or skill with its name
// and count windows. Both read the party, the actors and the database they are given, ask
// their TSkillRules what only the actors derive, and draw the faces of TPartyFaces, which the
// menu loads and owns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphics/PrismSheet.h"
#include "windows/GameWindows.h"
#include "windows/LW_Skill.h"

class TGameFolder;
class TLcfDataBase;
class TLcfgPartyInfo;
class TLcfgPlayer;

// The 48 x 48 faces of the four party slots. A face whose picture is missing or unreadable
// stays empty: the panel still shows the member.
class TPartyFaces {
 public:
  static constexpr int32_t Slots = 4;
  void Load(const TGameFolder& Folder, const TLcfDataBase& Db, const TLcfgPartyInfo& Party, const TLcfgPlayer& Actors);
  TPrismSheet& Face(int32_t Slot) { return Faces_[size_t(Slot)]; }

 private:
  std::array<TPrismSheet, Slots> Faces_;
};

// What both panels share: one 58-pixel row per member, a 48-pixel cursor cell starting 64
// pixels in, and the faces drawn onto the screen after the window. The cursor may instead
// cover every row (an effect on the whole party) or stay on one row (on the user only).
class TLcfPartyPanel : public TLcfWindow {
 public:
  static constexpr int32_t RowHeight = 58, FaceInset = 8;

  TLcfPartyPanel(const TWindowContext& Context, const TLcfDataBase& Database, const TLcfgPartyInfo& Party,
                 const TLcfgPlayer& Actors, const TSkillRules& Rules, TPartyFaces& Faces);

  // Setup without animation in the panel's geometry: one cursor cell per member.
  void SetupPanel(const TRect& Place, int32_t ItemWidth);
  // One cursor cell over every member's row.
  void CoverWholeParty();
  // One cursor cell on the row of party slot Slot.
  void CoverMember(int32_t Slot);
  // The party slot the cursor points at: Index, or the fixed row of CoverMember.
  int32_t TargetSlot() const { return FixedSlot_ >= 0 ? FixedSlot_ : Index(); }
  bool CoversWholeParty() const { return WholeParty_; }

  TRect CursorRect(int32_t I) const override;
  TRect ItemRect(int32_t I) const override { return CursorRect(I); }
  // The frame, then every member's row, whatever the cursor covers.
  void Refresh() override;
  void Draw() override;

 protected:
  // Draws member Slot's row whose top is at Top.
  virtual void DrawMember(int32_t Slot, int32_t Top) = 0;
  int32_t MemberCount() const;
  const TLcfgPlayerItem& Member(int32_t Slot) const;

  const TLcfDataBase& Database_;
  const TLcfgPartyInfo& Party_;
  const TLcfgPlayer& Actors_;
  const TSkillRules& Rules_;

 private:
  TPartyFaces& Faces_;
  int32_t CellHeight_ = 48;
  bool WholeParty_ = false;
  int32_t FixedSlot_ = -1;
};

// The status of every member: name, title, level, condition, experience, HP and SP.
class TLcfMenuStatusWindow1 : public TLcfPartyPanel {
 public:
  static constexpr TRect Place{88, 0, 320, 240};
  using TLcfPartyPanel::TLcfPartyPanel;

  // Fresh values of every member, the cursor hidden.
  void ShowStatus();

 protected:
  void DrawMember(int32_t Slot, int32_t Top) override;
};

// The target panel: name, level, condition, HP and SP of each member, under the name of the
// item or skill and its held count or SP cost.
class TLcfMenuStatusWindow2 : public TLcfPartyPanel {
 public:
  static constexpr TRect Place{136, 0, 320, 240};
  TLcfMenuStatusWindow2(const TWindowContext& Context, const TLcfDataBase& Database, const TLcfgPartyInfo& Party,
                        const TLcfgPlayer& Actors, const TSkillRules& Rules, TPartyFaces& Faces);

  // The panel and its two small windows, empty, the cursor hidden.
  void ShowTargets();
  // The name window shows Name; the count window Label and Figure in Format at FigureX.
  void ShowUse(const std::string& Name, const std::string& Label, const char* Format, int32_t Figure, int32_t FigureX);
  const TLcfWindow& NameWindow() const { return NameWindow_; }
  const TLcfWindow& CountWindow() const { return CountWindow_; }

  void Draw() override;
  void Close() override;

 protected:
  void DrawMember(int32_t Slot, int32_t Top) override;

 private:
  TLcfWindow NameWindow_, CountWindow_;
};
