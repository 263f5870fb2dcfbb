// The game database "data\$$$.B": the fifteen database objects, created once, reset to their
// empty state and loaded from the file's sections. A section the file lacks leaves its list
// with one cleared item, id 1, or its record cleared.
#pragma once

#include "data/Catalog.h"
#include "data/GameFile.h"
#include "data/GameFolder.h"
#include "database/LD_Animation.h"
#include "database/LD_ChipSet.h"
#include "database/LD_Attrib.h"
#include "database/LD_Event.h"
#include "database/LD_Ground.h"
#include "database/LD_Item.h"
#include "database/LD_MonGroup.h"
#include "database/LD_Monster.h"
#include "database/LD_Player.h"
#include "database/LD_Skill.h"
#include "database/LD_Status.h"
#include "database/LD_Switch.h"
#include "database/LD_System.h"
#include "database/LD_Vocabulary.h"

#include <string>

class TLcfDataBase : public TCatalogBaseItem {
 public:
  TLcfPlayer Actors;
  TLcfSkill Skills;
  TLcfItem Items;
  TLcfMonster Enemies;
  TLcfMonGroup Troops;
  TLcfGround Terrains;
  TLcfAttrib Attributes;
  TLcfStatus States;
  TLcfAnimation Animations;
  TLcfChipSet ChipSets;
  TLcfVocabulary Vocabulary;
  TLcfSystem System;
  TLcfSwitch Switches;
  TLcfVariable Variables;
  TLcfCommonEvent CommonEvents;

  TLcfDataBase() { Reset(); }

  // Every list back to one cleared item with id 1, the records cleared.
  void Reset() { Clear(); }
  // "data\$$$.B" of the game folder; EFileError when the game has none.
  void Load(const TGameFolder& Game);
  // The whole file is read into memory and parsed there. A file that cannot be read or parsed
  // raises and leaves the database as it was.
  void LoadFromFile(const std::string& FileName);
  // The whole file: the header "$$$B", then sections up to the end, in any order; unknown ids
  // are skipped.
  void LoadFromStream(TByteReader& Stream) override;
  void SaveToStream(TByteWriter& Stream) const override;

  // The file reader's and writer's side (data/GameFile.h).
  std::unique_ptr<TLcfDataBase> MakeFresh() const { return std::make_unique<TLcfDataBase>(); }
  void ReadBody(TByteReader& In) { ReadRecordBody(File, *this, In); }
  void WriteBody(TByteWriter& Out) const;
  void TakeContents(TLcfDataBase& Loaded) { SwapFields(*this, Loaded); }

  static constexpr std::string_view Header = "$$$B";
  static const TRecordSchema Fields;
  static const TFileSchema File;
  const TRecordSchema& Describe() const override { return Fields; }
};
