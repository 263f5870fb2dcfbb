// Any bytes turned into the enemies, troop, skills, states, animations, items, actors and test
// party of a small game, which is then played as the battle test, headless: the program started
// as "BattleTest HideTitle Window 1", keys tapped on a schedule the bytes give, for at most FrameLimit frames.
// The bytes are edits over a fixed game whose troop 1 is a fair fight that a run of Decision taps
// wins, so nearly every input reaches the battle. An error the game reports on bad data (its own
// ELcfError or another runtime_error with a message) ends a run normally, as does the frame
// limit; a crash, a sanitizer report, a hang or any other exception is a finding. Only the
// scenes a battle test reaches are made, and the battle opens and closes without a fade.
//
// The input: a seed byte, KeySlots bytes of the key schedule, then edits to its end. An edit is a
// kind byte and what that kind reads: the index of the record it changes, then which field of
// the record's own field table and the value (an integer of one of a few telling shapes: 0, 1,
// -1, the int32 limits, small and raw values), or a list's new length, or a line for a battle
// event page. Bytes past the end read as 0, which keeps a field as it is.
//
// FUZZ_BATTLE_TRACE=1 in the environment prints how each run ended.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "battle/LS_Battle.h"
#include "data/ByteStream.h"
#include "database/LD_DataBase.h"
#include "devices/CadenzaBridge.h"
#include "graphics/PrismDraw.h"
#include "graphics/PrismImage.h"
#include "graphics/PrismPng.h"
#include "maps/LD_MapTree.h"
#include "scenes/LS_Field.h"
#include "scenes/LS_GameOver.h"
#include "shell/Game.h"
#include "shell/GameMain.h"
#include "shell/Transitions.h"

namespace {

// A fair fight of the fixed game (two turns and the victory) takes about 440 frames with the
// seeds' keys; longer fights are cut a little after. The number of runs is worth more than their
// length: a run's first turns reach nearly all the code its data can, and a run costs its frames.
constexpr uint64_t FrameLimit = 480;
constexpr int32_t TestTroop = 1;
constexpr size_t KeySlots = 8;
constexpr size_t MaxMembers = 8, MaxPages = 2, MaxActions = 4, MaxTimings = 4, MaxFrames = 8, MaxCells = 3;
constexpr size_t MaxTestMembers = 4, MaxTextLength = 12, MaxTableLength = 16, MaxParams = 8;
constexpr int32_t EnemyCount = 3, SkillCount = 4, StateCount = 4, AttributeCount = 2, AnimationCount = 2;
constexpr int32_t ItemCount = 4, ActorCount = 2;

// ---- Reading the input ---------------------------------------------------------------------------

class TInput {
 public:
  explicit TInput(std::span<const uint8_t> Data) : Data_(Data) {}

  bool Empty() const { return Pos_ >= Data_.size(); }
  uint8_t Byte() { return Pos_ < Data_.size() ? Data_[Pos_++] : 0; }
  int32_t Int();
  std::string Text();
  // A byte read as 0..Count-1.
  size_t Below(size_t Count) { return Byte() % Count; }

 private:
  std::span<const uint8_t> Data_;
  size_t Pos_ = 0;
};

using TIntShape = int32_t (*)(TInput&);
constexpr TIntShape IntShapes[] = {
    [](TInput&) { return 0; },
    [](TInput&) { return 1; },
    [](TInput&) { return -1; },
    [](TInput&) { return INT32_MAX; },
    // 2^31 as the file's 32 bits give it back.
    [](TInput&) { return INT32_MIN; },
    [](TInput& In) { return int32_t(In.Byte() % 8); },
    [](TInput& In) { return int32_t(In.Byte()); },
    [](TInput& In) { return -1 - int32_t(In.Byte()); },
    [](TInput& In) {
      const uint32_t Low = In.Byte();
      return int32_t(Low | uint32_t(In.Byte()) << 8);
    },
    [](TInput& In) {
      uint32_t Value = 0;
      for (int Shift = 0; Shift < 32; Shift += 8) Value |= uint32_t(In.Byte()) << Shift;
      return int32_t(Value);
    },
};

int32_t TInput::Int() { return IntShapes[Below(std::size(IntShapes))](*this); }

// Names of the pictures the game folder has, and one it lacks.
const char* const PictureNames[] = {"Slime", "Bat", "Mage", "Hit", "Plain", "Skin", "Nowhere"};

std::string TInput::Text() {
  switch (Below(4)) {
    case 0: return {};
    case 1: return PictureNames[Below(std::size(PictureNames))];
    case 2: {
      std::string Raw(Below(MaxTextLength + 1), '\0');
      for (char& C : Raw) C = char(Byte());
      return Raw;
    }
    default: return std::string(size_t(Byte()) * 4, 'W');  // wider than any window
  }
}

// ---- Edits of one field --------------------------------------------------------------------------

void Apply(TCatalogBaseItem& Record, const TFieldDesc& Field, const TByteWriter& Payload) {
  TByteReader In(Payload.Buffer());
  Field.Read(Record, In, Field);
}

void FillInteger(TCatalogBaseItem& Record, const TFieldDesc& Field, TInput& In) {
  if (Field.Derived) return;
  TByteWriter Out;
  Out.BerInt(In.Int());
  Apply(Record, Field, Out);
}

void FillByte(TCatalogBaseItem& Record, const TFieldDesc& Field, TInput& In) {
  TByteWriter Out;
  Out.Byte(uint8_t(In.Int()));
  Apply(Record, Field, Out);
}

// One value over the whole block: a 32-bit field takes it whole, arrays of 16-bit entries (curves,
// equipment) take it in every entry.
void FillFixed(TCatalogBaseItem& Record, const TFieldDesc& Field, TInput& In) {
  const uint32_t Value = uint32_t(In.Int());
  const uint32_t Width = Field.Size == 1 || Field.Size == 4 ? Field.Size : 2;
  TByteWriter Out;
  for (uint32_t I = 0; I < Field.Size; ++I) Out.Byte(uint8_t(Value >> (8 * (I % Width))));
  Apply(Record, Field, Out);
}

// Sets and rank tables: entries just past the ranks and flags there are. Scripts come through
// page lines; a move route is no part of a battle.
void FillBytes(TCatalogBaseItem& Record, const TFieldDesc& Field, TInput& In) {
  if (Field.Derived || Field.Format == EDataFormat::Script || Field.Format == EDataFormat::MoveRoute) return;
  TByteWriter Out;
  for (size_t N = In.Below(MaxTableLength + 1); N > 0; --N) Out.Byte(uint8_t(In.Below(8)));
  Apply(Record, Field, Out);
}

void FillText(TCatalogBaseItem& Record, const TFieldDesc& Field, TInput& In) {
  TByteWriter Out;
  Out.Bytes(In.Text());
  Apply(Record, Field, Out);
}

// By field kind; nested records and lists are reached by edits of their own.
using TFieldFill = void (*)(TCatalogBaseItem&, const TFieldDesc&, TInput&);
constexpr TFieldFill FieldFills[] = {
    FillInteger,  // Integer
    FillFixed,    // FixedBytes
    FillBytes,    // VarBytes
    FillText,     // String
    nullptr,      // List
    nullptr,      // Record
    FillByte,     // Byte
    nullptr,      // Double
    nullptr,      // None
};

void FillField(TCatalogBaseItem& Record, TInput& In) {
  const std::span<const TFieldDesc> Fields = Record.Describe().Fields;
  const TFieldDesc& Field = Fields[In.Below(Fields.size())];
  const size_t Kind = size_t(Field.Kind);
  if (Kind < std::size(FieldFills) && FieldFills[Kind] && Field.Read) FieldFills[Kind](Record, Field, In);
}

// ---- Edits of the game -----------------------------------------------------------------------------

template <class T>
void Resize(TCatalogOf<T>& List, size_t Count) {
  while (List.Count() > Count) List.Delete(List.Items(List.Count() - 1)->Id);
  while (List.Count() < Count) List.Append();
}

// The item at Index, made (with those before it) when the list is shorter.
template <class T>
T& ItemAt(TCatalogOf<T>& List, size_t Index) {
  if (List.Count() <= Index) Resize(List, Index + 1);
  return *List.Items(Index);
}

template <class T>
T& RecordOf(TCatalogOf<T>& List, TInput& In, int32_t Count) {
  return List.GetOrCreate(1 + int32_t(In.Below(size_t(Count))));
}

TLcfMonGroupItem& Troop(TLcfDataBase& Db) { return Db.Troops.GetOrCreate(TestTroop); }
TLcfBattleEventPageItem& PageOf(TLcfDataBase& Db, TInput& In) { return ItemAt(Troop(Db).Pages, In.Below(MaxPages)); }
TLcfMonsterItem& EnemyOf(TLcfDataBase& Db, TInput& In) { return RecordOf(Db.Enemies, In, EnemyCount); }
TLcfAnimationItem& AnimationOf(TLcfDataBase& Db, TInput& In) { return RecordOf(Db.Animations, In, AnimationCount); }

// What the lines of a battle page may do: the battle's own commands, and the commands of the
// map that reach the party, the screen, the flow and other scenes.
constexpr int32_t PageCodes[] = {0,     13110, 13120, 13130, 13150, 13210, 13260, 13310, 23310, 13410,
                                 10110, 10140, 10210, 10220, 10230, 10310, 10320, 10330, 10460, 10470,
                                 10480, 10490, 10500, 10710, 10810, 11010, 11020, 11040, 11050, 11110,
                                 11410, 12010, 12330, 12420, 12510};

void AddPageLine(TLcfDataBase& Db, TInput& In) {
  TLcfEventScriptList& Script = PageOf(Db, In).Script;
  TLcfEventScriptLine Line;
  Line.Code = PageCodes[In.Below(std::size(PageCodes))];
  Line.Indent = int32_t(In.Below(3));
  for (size_t N = In.Below(MaxParams + 1); N > 0; --N) Line.Params.push_back(In.Int());
  Line.Text = In.Text();
  // Before the script's closing line, so that it runs.
  std::vector<TLcfEventScriptLine>& Lines = Script.Items;
  const bool Closed = !Lines.empty() && Lines.back().Code == 0 && Lines.back().Indent == 0;
  Lines.insert(Closed ? Lines.end() - 1 : Lines.end(), std::move(Line));
}

using TEdit = void (*)(TLcfDataBase&, TInput&);
constexpr TEdit Edits[] = {
    [](TLcfDataBase& Db, TInput& In) { FillField(Troop(Db), In); },
    [](TLcfDataBase& Db, TInput& In) { FillField(ItemAt(Troop(Db).Members, In.Below(MaxMembers)), In); },
    [](TLcfDataBase& Db, TInput& In) { Resize(Troop(Db).Members, In.Below(MaxMembers + 1)); },
    [](TLcfDataBase& Db, TInput& In) { FillField(PageOf(Db, In).Trigger, In); },
    AddPageLine,
    [](TLcfDataBase& Db, TInput& In) { FillField(EnemyOf(Db, In), In); },
    [](TLcfDataBase& Db, TInput& In) {
      TLcfMonsterItem& Enemy = EnemyOf(Db, In);
      FillField(ItemAt(Enemy.Actions, In.Below(MaxActions)), In);
    },
    [](TLcfDataBase& Db, TInput& In) {
      TLcfMonsterItem& Enemy = EnemyOf(Db, In);
      Resize(Enemy.Actions, In.Below(MaxActions + 1));
    },
    [](TLcfDataBase& Db, TInput& In) { FillField(RecordOf(Db.Skills, In, SkillCount), In); },
    [](TLcfDataBase& Db, TInput& In) { FillField(RecordOf(Db.States, In, StateCount), In); },
    [](TLcfDataBase& Db, TInput& In) { FillField(RecordOf(Db.Attributes, In, AttributeCount), In); },
    [](TLcfDataBase& Db, TInput& In) { FillField(AnimationOf(Db, In), In); },
    [](TLcfDataBase& Db, TInput& In) {
      TLcfAnimationItem& Animation = AnimationOf(Db, In);
      FillField(ItemAt(Animation.Timings, In.Below(MaxTimings)), In);
    },
    [](TLcfDataBase& Db, TInput& In) {
      TLcfAnimationItem& Animation = AnimationOf(Db, In);
      TLcfAnimationPatternItem& Frame = ItemAt(Animation.Frames, In.Below(MaxFrames));
      FillField(ItemAt(Frame.Cells, In.Below(MaxCells)), In);
    },
    [](TLcfDataBase& Db, TInput& In) {
      TLcfAnimationItem& Animation = AnimationOf(Db, In);
      Resize(Animation.Frames, In.Below(MaxFrames + 1));
    },
    [](TLcfDataBase& Db, TInput& In) { FillField(RecordOf(Db.Items, In, ItemCount), In); },
    [](TLcfDataBase& Db, TInput& In) { FillField(RecordOf(Db.Actors, In, ActorCount), In); },
    [](TLcfDataBase& Db, TInput& In) { FillField(ItemAt(Db.System.TestParty, In.Below(MaxTestMembers)), In); },
    [](TLcfDataBase& Db, TInput& In) { Resize(Db.System.TestParty, In.Below(MaxTestMembers + 1)); },
    [](TLcfDataBase& Db, TInput& In) { FillField(Db.System, In); },
    [](TLcfDataBase& Db, TInput& In) { FillField(Db.Vocabulary, In); },
};

// ---- The fixed game ----------------------------------------------------------------------------------

void SetVocabulary(TLcfVocabulary& Words) {
  Words.EnemyAppears = " appears!";
  Words.PreemptiveStrike = "First strike!";
  Words.EscapeSuccess = "Got away.";
  Words.EscapeFailure = "Cornered!";
  Words.Victory = "Victory!";
  Words.Defeat = "Defeated.";
  Words.ExperienceGained = "EXP";
  Words.Currency = "G";
  Words.ItemGained = " found.";
  Words.Attacks = " attacks!";
  Words.EnemyDamaged = " takes damage.";
  Words.ActorDamaged = " is hurt.";
  Words.LevelUp = " level up";
  Words.CommandFight = "Fight";
  Words.CommandAuto = "Auto";
  Words.CommandEscape = "Run";
  Words.CommandAttack = "Attack";
  Words.CommandDefend = "Guard";
  Words.CommandItem = "Item";
}

void AddStates(TLcfDataBase& Db) {
  Db.States.GetOrCreate(1).Name = "Dead";
  TLcfStatusItem& Poison = Db.States.GetOrCreate(2);
  Poison.Name = "Poison";
  Poison.TurnHpRate = 10;
  Poison.TurnHpAmount = 5;
  TLcfStatusItem& Sleep = Db.States.GetOrCreate(3);
  Sleep.Name = "Sleep";
  Sleep.Restriction = RestrictNoAction;
  Sleep.RecoveryChance = 50;
  TLcfStatusItem& Confused = Db.States.GetOrCreate(4);
  Confused.Name = "Confused";
  Confused.Restriction = RestrictAttackAllies;
  Confused.HoldTurns = 2;
  Db.Attributes.GetOrCreate(1).Name = "Blade";
  TLcfAttribItem& Fire = Db.Attributes.GetOrCreate(2);
  Fire.Name = "Fire";
  Fire.AttributeKind = AttributeMagic;
}

// Animation 1 plays on its targets, 2 on the whole screen; both flash.
void AddAnimations(TLcfDataBase& Db) {
  for (int32_t Id = 1; Id <= AnimationCount; ++Id) {
    TLcfAnimationItem& Animation = Db.Animations.GetOrCreate(Id);
    Animation.Name = Id == 1 ? "Strike" : "Quake";
    Animation.GraphicName = "Hit";
    Animation.Scope = Id == 1 ? AnimationOnEachTarget : AnimationOnScreen;
    Resize(Animation.Frames, 6);
    for (size_t F = 0; F < Animation.Frames.Count(); ++F) {
      TLcfAnimationCellItem& Cell = ItemAt(Animation.Frames.Items(F)->Cells, 0);
      Cell.Pattern = int32_t(F % 2);
      Cell.X = int32_t(F) * 4 - 10;
      Cell.Zoom = 100 + int32_t(F) * 10;
      Cell.Transparency = int32_t(F) * 10;
    }
    TLcfAnimationTimingItem& Timing = ItemAt(Animation.Timings, 0);
    Timing.Frame = 2;
    Timing.FlashScope = Id == 1 ? FlashTarget : FlashScreen;
  }
}

void AddSkills(TLcfDataBase& Db) {
  TLcfSkillItem& Fire = Db.Skills.GetOrCreate(1);
  Fire.Name = "Fire";
  Fire.SpCost = 3;
  Fire.BasePower = 30;
  Fire.AffectHp = true;
  Fire.Animation = 1;
  Fire.AttributeSet = {0, 1};
  TLcfSkillItem& Heal = Db.Skills.GetOrCreate(2);
  Heal.Name = "Heal";
  Heal.Scope = ScopeOneAlly;
  Heal.BasePower = 40;
  Heal.AffectHp = true;
  Heal.Animation = 2;
  TLcfSkillItem& Venom = Db.Skills.GetOrCreate(3);
  Venom.Name = "Venom";
  Venom.Scope = ScopeAllEnemies;
  Venom.StateSet = {0, 0, 1, 1};
  Venom.Animation = 2;
  TLcfSkillItem& Raise = Db.Skills.GetOrCreate(4);
  Raise.Name = "Raise";
  Raise.Scope = ScopeOneAlly;
  Raise.StateSet = {0, 1};
  for (int32_t Id = 1; Id <= SkillCount; ++Id) Db.Skills.ItemById(Id).UsableInBattle = true;
}

void AddItems(TLcfDataBase& Db) {
  TLcfItemItem& Potion = Db.Items.GetOrCreate(1);
  Potion.Name = "Potion";
  Potion.ItemType = ItemMedicine;
  Potion.HpAmount = 50;
  Potion.UsableInBattle = true;
  TLcfItemItem& Sword = Db.Items.GetOrCreate(2);
  Sword.Name = "Sword";
  Sword.ItemType = ItemWeapon;
  Sword.AttackBonus = 10;
  Sword.Animation = 1;
  Sword.AttributeSet = {0, 1};
  TLcfItemItem& Shield = Db.Items.GetOrCreate(3);
  Shield.Name = "Shield";
  Shield.ItemType = ItemShield;
  Shield.DefenseBonus = 5;
  TLcfItemItem& Ether = Db.Items.GetOrCreate(4);
  Ether.Name = "Ether";
  Ether.ItemType = ItemMedicine;
  Ether.SpAmount = 20;
  Ether.UsableInBattle = true;
}

void AddActors(TLcfDataBase& Db) {
  for (int32_t Id = 1; Id <= ActorCount; ++Id) {
    TLcfPlayerItem& Actor = Db.Actors.GetOrCreate(Id);
    Actor.Name = Id == 1 ? "Ann" : "Bo";
    for (int32_t SkillId = 1; SkillId <= SkillCount; ++SkillId) Actor.Learning.Append().SkillId = SkillId;
    TLcfTestPlayerItem& Member = Db.System.TestParty.Append();
    Member.ActorId = Id;
    Member.Level = Id == 1 ? 5 : 3;
    Member.Equipment = {2, 3, 0, 0, 0};
  }
}

// Enemy Id shows picture Name and chooses among an attack, a spell and a guard.
TLcfMonsterItem& AddEnemy(TLcfDataBase& Db, int32_t Id, const char* Name, int32_t Hp) {
  TLcfMonsterItem& Enemy = Db.Enemies.GetOrCreate(Id);
  Enemy.Name = Enemy.GraphicName = Name;
  Enemy.MaxHp = Hp;
  Enemy.MaxSp = 20;
  Enemy.Attack = 12;
  Enemy.Exp = 10 * Id;
  Enemy.Gold = 5 * Id;
  Enemy.DropItem = 1;
  Enemy.DropChance = 50;
  Enemy.Actions.Clear();
  Enemy.Actions.Append().Rating = 5;
  TLcfMonsterActItem& Spell = Enemy.Actions.Append();
  Spell.Kind = ActSkill;
  Spell.SkillId = 1;
  Spell.Rating = 4;
  TLcfMonsterActItem& Guard = Enemy.Actions.Append();
  Guard.Basic = BasicDefend;
  Guard.Rating = 3;
  return Enemy;
}

// Troop 1: the slime and the translucent bat, beaten in two turns; the mage is there for edits
// that add members. A page shakes the party and hurts the slime on turn 1.
void AddTroop(TLcfDataBase& Db) {
  AddEnemy(Db, 1, "Slime", 6);
  AddEnemy(Db, 2, "Bat", 5).Translucent = true;
  AddEnemy(Db, 3, "Mage", 8);
  TLcfMonGroupItem& Group = Troop(Db);
  constexpr int32_t Places[][2] = {{110, 80}, {200, 100}};
  for (int32_t I = 0; I < int32_t(std::size(Places)); ++I) {
    TLcfMonGroupMonsterItem& Member = Group.Members.Append();
    Member.MonsterId = I + 1;
    Member.X = Places[I][0];
    Member.Y = Places[I][1];
  }
  TLcfBattleEventPageItem& Page = Group.Pages.GetOrCreate(1);
  Page.Trigger.Flags = BattleTriggerTurn;
  Page.Trigger.TurnFirst = 1;
  Page.Script.Items = {{13260, 0, "", {2, -1, 1}}, {13110, 0, "", {0, 1, 0, 5, 0}}, {}};
}

TBytes BaseGameBytes() {
  TLcfDataBase Db;
  SetVocabulary(Db.Vocabulary);
  AddStates(Db);
  AddAnimations(Db);
  AddSkills(Db);
  AddItems(Db);
  AddActors(Db);
  AddTroop(Db);
  Db.System.SystemGraphic = "Skin";
  Db.System.TestBackdrop = "Plain";
  // The battle opens and closes at once: a fade is 40 frames of every run, the same each time.
  Db.System.Transitions[size_t(ESystemTransition::BattleStartShow)] = TransitionInstant;
  Db.System.Transitions[size_t(ESystemTransition::BattleEndErase)] = TransitionInstant;
  TByteWriter Out;
  Db.SaveToStream(Out);
  return Out.Take();
}

// ---- The game folder ------------------------------------------------------------------------------

void WriteFile(const std::filesystem::path& Path, std::span<const uint8_t> Bytes) {
  std::filesystem::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

// An 8-bit picture of stripes in Step colours, index 0 (see-through) round the edge.
void WritePicture(const std::filesystem::path& Path, int32_t Width, int32_t Height, int Step) {
  TPrismBitmap Picture;
  Picture.Allocate(Width, Height, 8);
  for (int32_t Y = 1; Y + 1 < Height; ++Y)
    for (int32_t X = 1; X + 1 < Width; ++X) Picture.ScanLine(Y)[X] = uint8_t(1 + (X + Y) / 4 % Step);
  for (int I = 0; I < 256; ++I) Picture.Palette[size_t(I)] = {uint8_t(I * 40), uint8_t(255 - I * 20), uint8_t(I * 90), 0};
  WriteFile(Path, EncodePng(Picture));
}

// The folder of the game with every picture the fixed game names; each run writes its database.
struct TGameFolderOnDisk {
  TGameFolderOnDisk() {
    char Template[] = "/tmp/fuzz_battle.XXXXXX";
    if (!mkdtemp(Template)) std::abort();
    Root = Template;
    WritePicture(Root / "Monster/Slime.png", 48, 32, 3);
    WritePicture(Root / "Monster/Bat.png", 40, 24, 5);
    WritePicture(Root / "Monster/Mage.png", 32, 56, 4);
    WritePicture(Root / "Battle/Hit.png", 192, 96, 6);
    WritePicture(Root / "Backdrop/Plain.png", 320, 160, 2);
    WritePicture(Root / "System/Skin.png", 160, 80, 200);
    TLcfMapTree Tree;
    Tree.GetOrCreate(0);
    Tree.GetOrCreate(1).Name = "Map0001";
    Tree.TreeOrder = {0, 1};
    TByteWriter TreeBytes;
    Tree.SaveToStream(TreeBytes);
    WriteFile(Root / "data/$$$.F", TreeBytes.Buffer());
  }
  ~TGameFolderOnDisk() {
    std::error_code Ignored;
    std::filesystem::remove_all(Root, Ignored);
  }

  std::filesystem::path Root;
};

// ---- One battle test ---------------------------------------------------------------------------------

// The keys of the schedule's slots; Decision is the most common, so fights move on.
constexpr uint8_t SlotKeys[] = {VirtualKey::Return, 0, VirtualKey::Return, VirtualKey::Down,
                                VirtualKey::Return, VirtualKey::Up, VirtualKey::Escape, VirtualKey::Right};

// Drawing is most of a frame's cost: one frame in DrawEvery is drawn, which one set by the seed so
// that runs draw different moments of the same fight.
constexpr uint64_t DrawEvery = 32;

// The game behind by half its lag limit, so that it skips this frame's drawing; at most by the
// limit, so that its schedule is not restarted. Done as each frame begins, and again as it reads
// its input, after the game may have restarted its schedule (each wait does, to draw at once).
void SkipDrawing(TFakePlatform& Device, TPrismDraw& Draw, uint8_t Seed) {
  if ((Draw.FrameNumber() + Seed) % DrawEvery == 0) return;
  while (Draw.FrameLag() < Draw.MaxLag() / 2) ++Device.Now;
}

TProgramValues BattleTestValues(const std::filesystem::path& Root, uint8_t Seed) {
  TProgramValues Values;
  Values.GameFolder = Root.string() + "/";
  Values.GameFolderName = Root.filename().string();
  Values.Words = {"BattleTest", "HideTitle", "Window", std::to_string(TestTroop)};
  Values.BattleTestMode = Values.TestPlayMode = true;
  Values.ShowLogos = false;
  Values.ScreenMode = TScreenMode::smWindow;
  Values.Seed = Seed;
  return Values;
}

// The scenes a battle test reaches: the battle, the field that answers its game-wide script
// services, the game over a lost battle hands to. The others (menus, shops, saves, the title, the
// debug screen) a battle never opens, and building them all took most of a short run.
template <class TScene>
void AddScene(TGame& Game, TSceneId Id) {
  auto& Slot = Game.Scenes[size_t(Id)];
  Slot = std::make_unique<TScene>(Game);
  Slot->Reset();
}

void AddBattleScenes(TGame& Game) {
  AddScene<TLcfFieldScene>(Game, TSceneId::Field);
  AddScene<TLcfBattleScene>(Game, TSceneId::Battle);
  AddScene<TLcfGameOverScene>(Game, TSceneId::GameOver);
}

bool Tracing() {
  static const bool On = std::getenv("FUZZ_BATTLE_TRACE") != nullptr;
  return On;
}

// The battle test as the program runs it, the keys of Slots tapped in turn, one every other
// frame, until the battle hands over, the game raises an error or the frame limit is reached.
void RunBattleTest(const std::filesystem::path& Root, uint8_t Seed, const std::vector<uint8_t>& Slots) {
  TFakePlatform Device;
  TCadenzaBridge Audio;  // never loaded: silent
  TFormLcfGameMain Main(Device, Audio, BattleTestValues(Root, Seed));
  TGame& Game = Main.Game();
  TPrismDraw& Draw = *Game.Draw;
  Draw.OnFrameBegin = [&](uint64_t Frame) {
    const uint8_t Key = Slots[size_t(Frame / 2) % Slots.size()];
    if (Key != 0) Device.InjectKey(Key, Frame % 2 == 0);
    SkipDrawing(Device, Draw, Seed);
    if (Frame >= FrameLimit) Draw.RequestClose();
  };
  Device.BeforeSample = [&] { SkipDrawing(Device, Draw, Seed); };
  std::string Outcome = "the battle ended";
  try {
    Game.Start();
    AddBattleScenes(Game);
    Main.ResetGame();
    constexpr uint8_t Battle = uint8_t(TSceneId::Battle);
    while (Game.System->SceneId == Battle) Game.RunFrame(Game.Scene(Battle));
  } catch (const EPrismDrawAbort&) {
    Outcome = "frame limit";
  } catch (const EPrismDrawReset&) {
    Outcome = "back to the title";
  } catch (const std::runtime_error& Error) {
    Outcome = std::string("error: ") + Error.what();
  }
  if (Tracing()) {
    const auto* Scene = Game.Scenes[size_t(TSceneId::Battle)].get();
    const int32_t Result = Scene ? static_cast<const TLcfBattleScene*>(Scene)->LastResult : -1;
    std::fprintf(stderr, "fuzz_battle: %s, result %d, %d drawn of %llu frames\n", Outcome.c_str(), Result, Device.Presents,
                 static_cast<unsigned long long>(Draw.FrameNumber()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const TGameFolderOnDisk Folder;
  static const TBytes Base = BaseGameBytes();
  TInput In(std::span<const uint8_t>(Data, Size));
  const uint8_t Seed = In.Byte();
  std::vector<uint8_t> Slots;
  for (size_t I = 0; I < KeySlots; ++I) Slots.push_back(SlotKeys[In.Below(std::size(SlotKeys))]);
  TLcfDataBase Db;
  TByteReader BaseBytes(Base);
  Db.LoadFromStream(BaseBytes);
  while (!In.Empty()) Edits[In.Below(std::size(Edits))](Db, In);
  TByteWriter Out;
  Db.SaveToStream(Out);
  WriteFile(Folder.Root / "data/$$$.B", Out.Buffer());
  RunBattleTest(Folder.Root, Seed, Slots);
  return 0;
}
