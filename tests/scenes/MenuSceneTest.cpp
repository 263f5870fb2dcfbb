/*
 * Drives the menu scene of a started game by keys, then checks its mode, the sounds it played and
 * the state it changed. The fixture writes a database of two actors, a set of items and skills,
 * and two open maps; OpenMenu builds a fresh game each time with the field in scene slot 0 and the
 * menu in slot 1, starts a new game, lets a callback change the save data and runs the menu's
 * first frame. Keys presses and releases each key over two frames in whichever scene is current,
 * and Sounds names each sound played since by its volume. Most tests run tables of cases through
 * this one path.
 */
#include "scenes/LS_Menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "graphics/PrismDraw.h"
#include "maps/LD_Map.h"
#include "scenes/LS_Field.h"
#include "scenes/LS_SaveFile.h"

namespace {

// Filled into the lower flags of every tile of chipset 1.
constexpr int32_t Walkable = 0x0f;
constexpr uint8_t Decide = VirtualKey::Return, Back = VirtualKey::Escape, Down = VirtualKey::Down,
                  Right = VirtualKey::Right, Left = VirtualKey::Left;

// Items of the inventory, by id.
enum : int32_t { Potion = 1, Sword = 2, Axe = 3, Bell = 4, HealScroll = 5, Tonic = 6, GateStone = 7, Tome = 8, Seed = 9, Charm = 10 };
// Skills, by id.
enum : int32_t { Heal = 1, Gate = 2, Flee = 3, Flip = 4 };
// The state whose restriction forbids action, used to refuse skills to a member.
constexpr int32_t SleepState = 2;
// Every system sound is told apart by its volume, the skills' sounds too.
constexpr int32_t SystemSoundVolume = 10, GateVolume = 70, FleeVolume = 71, HealAnimationVolume = 72;

const char* const SystemSoundNames[] = {"cursor", "decision", "cancel", "buzzer", "battle start", "escape",
                                        "enemy attack", "enemy damaged", "actor damaged", "evasion",
                                        "enemy defeated", "item use"};

// Two maps of open ground; Ann (level 5) and Bob (level 3) of flat parameters, 100 HP and 30 SP
// at most; Ann knows Heal, Gate and Flee. The field and the menu are the game's own scenes.
struct MenuSceneFixture : TSceneFixture {
  MenuSceneFixture() {
    Database_.ChipSets.GetOrCreate(1).LowerFlags.fill(Walkable);
    AddActor(1, "Ann", 5);
    AddActor(2, "Bob", 3);
    Database_.System.PartySize = 2;
    Database_.System.PartyIds = {1, 0, 2, 0};
    // All the sounds share one name, so the volume is the only thing that tells them apart: 10 for
    // index 0, 11 for index 1 and so on.
    for (size_t I = 0; I < Database_.System.Sounds.size(); ++I) {
      Database_.System.Sounds[I].Name = "sound";
      Database_.System.Sounds[I].Volume = SystemSoundVolume + int32_t(I);
    }
    Database_.States.GetOrCreate(1).Name = "Dead";
    TLcfStatusItem& Sleep = Database_.States.GetOrCreate(SleepState);
    Sleep.Name = "Sleep";
    Sleep.Restriction = RestrictNoAction;
    AddItems();
    AddSkills();
    TLcfVocabulary& Words = Database_.Vocabulary;
    Words.CommandItem = "Item", Words.CommandSkill = "Skill", Words.CommandEquip = "Equip";
    Words.CommandSave = "Save", Words.CommandEndGame = "Quit";
    Words.Yes = "Yes", Words.No = "No", Words.EndGameQuestion = "Quit?";
    Tree.GetOrCreate(0);
    for (int32_t Id : {1, 2}) {
      TLcfMapTreeItem& Item = Tree.GetOrCreate(Id);
      Item.Name = "Map" + std::to_string(Id);
      Item.ItemType = 1;
      Tree.TreeOrder.push_back(Id);
    }
    // New games start on map 1 at (5, 5).
    Tree.StartingPoint.Party = {1, 5, 5};
  }
  // The game goes first, before the members of the base fixture it was made with.
  ~MenuSceneFixture() override { Game_.reset(); }

  void AddActor(int32_t Id, const std::string& Name, int32_t Level) {
    TLcfPlayerItem& Actor = Database_.Actors.GetOrCreate(Id);
    Actor.Name = Name;
    Actor.InitialLevel = Level;
    const int32_t Flat[] = {100, 30, 20, 20, 20, 20};  // HP, SP, attack, defence, spirit, agility
    // Curves are laid out parameter by parameter, CurveLevels entries each, so parameter 1 at
    // level 0 sits at index CurveLevels; the same value at every level gives Ann at 5 and Bob at 3
    // the same 100 HP and 30 SP.
    for (int32_t P = 0; P < 6; ++P)
      for (int32_t L = 0; L < TLcfPlayerItem::CurveLevels; ++L)
        Actor.ParamCurves[size_t(P * TLcfPlayerItem::CurveLevels + L)] = uint16_t(Flat[P]);
  }
  // Creates or reuses the database item and returns it so the caller can set its type's own
  // fields.
  TLcfItemItem& AddItem(int32_t Id, const std::string& Name, uint8_t Type) {
    TLcfItemItem& Item = Database_.Items.GetOrCreate(Id);
    Item.Name = Name;
    Item.ItemType = Type;
    return Item;
  }
  void AddItems() {
    // Potion heals a flat 30: Bob at 40 ends at 70 in the cases.
    AddItem(Potion, "Potion", ItemMedicine).HpAmount = 30;
    AddItem(Sword, "Sword", ItemWeapon).AttackBonus = 10;
    AddItem(Axe, "Axe", ItemWeapon).AttackBonus = 30;
    AddItem(Bell, "Bell", ItemSwitch).SwitchId = 7;
    TLcfItemItem& Scroll = AddItem(HealScroll, "Scroll", ItemSkill);
    Scroll.SkillId = Heal;
    Scroll.Description = "Heals one";
    // Tonic heals by rate for the whole party: 50 of a maximum of 100 is 50, so Bob at 10 ends at
    // 60 and Ann at 100 stays there.
    TLcfItemItem& Tonic = AddItem(6, "Tonic", ItemMedicine);
    Tonic.HpRate = 50;
    Tonic.EntireParty = 1;
    AddItem(GateStone, "Stone", ItemSkill).SkillId = Gate;
    AddItem(Tome, "Tome", ItemSkillBook).SkillId = Heal;
    // ::Seed names the enum value, since the local reference is also called Seed; ::Heal, ::Gate
    // and ::Flee below do the same.
    TLcfItemItem& Seed = AddItem(::Seed, "Seed", ItemSeed);
    Seed.MaxHpGain = 10;
    Seed.AttackGain = 3;
    // Worn as an accessory, the Charm halves SP costs: Heal's 5 becomes 2.5, paid as 3.
    AddItem(Charm, "Charm", ItemAccessory).HalfSpCost = true;
  }
  void AddSkills() {
    TLcfSkillItem& Heal = Database_.Skills.GetOrCreate(::Heal);
    Heal.Name = "Heal";
    Heal.Scope = ScopeOneAlly;
    Heal.AffectHp = true;
    // Power 40 with no spirit influence and no variance heals exactly 40: Bob at 10 goes to 50,
    // Ann at 30 to 70.
    Heal.BasePower = 40;
    Heal.SpiritInfluence = 0;
    Heal.Variance = 0;
    Heal.SpCost = 5;
    Heal.Animation = 1;
    TLcfAnimationItem& Animation = Database_.Animations.GetOrCreate(1);
    // The first timing's sound is named (OFF); the heal cases expect volume 72, the second
    // timing's chime, to be what plays.
    Animation.Timings.GetOrCreate(1).Sound.Name = "(OFF)";
    TLcfSound& Chime = Animation.Timings.GetOrCreate(2).Sound;
    Chime.Name = "chime";
    Chime.Volume = HealAnimationVolume;
    TLcfSkillItem& Gate = Database_.Skills.GetOrCreate(::Gate);
    Gate.Name = "Gate";
    Gate.SkillType = SkillTeleport;
    // Gate's 7 and Flee's 3 are what the teleport cases take from Ann's 30 SP.
    Gate.SpCost = 7;
    Gate.Sound.Name = "gate";
    Gate.Sound.Volume = GateVolume;
    TLcfSkillItem& Flee = Database_.Skills.GetOrCreate(::Flee);
    Flee.Name = "Flee";
    Flee.SkillType = SkillEscape;
    Flee.SpCost = 3;
    Flee.Sound.Name = "flee";
    Flee.Sound.Volume = FleeVolume;
    TLcfSkillItem& Flip = Database_.Skills.GetOrCreate(::Flip);
    Flip.Name = "Flip";
    Flip.SkillType = SkillSwitch;
    // Flip turns switch 9 on and costs 6, so Ann ends with 24 SP.
    Flip.SwitchId = 9;
    Flip.SpCost = 6;
  }

  // Each map is 20 x 15 of tile 5000 on chipset 1.
  static TLcfMap MakeUnit(int32_t Id) {
    TLcfMap Unit(Id);
    Unit.ChipSetId = 1;
    Unit.SetSize(20, 15);
    for (int32_t Y = 0; Y < 15; ++Y)
      for (int32_t X = 0; X < 20; ++X) Unit.LowerLayer.SetTile(X, Y, 5000);
    return Unit;
  }

  // A new game on map 1, then Prepare changes its state, then the menu opens as the field opens
  // it and settles: entered, faded in, its first frame run.
  TLcfMenuScene& OpenMenu(const std::function<void(TLcfgSaveData&)>& Prepare = nullptr) {
    TProgramValues Values;
    Values.Seed = 1;
    Values.GameFolder = WriteGameData(Root_, Database_) + "/";
    Values.GameFolderName = "game";
    // The tree goes in $$$.F and each map in a four-digit name, 0001.M and 0002.M, as the %.4d
    // format pads.
    WriteGameFile(Root_, "game/data/$$$.F", SavedBytes(Tree));
    for (int32_t Id : {1, 2}) {
      char Name[32];
      std::snprintf(Name, sizeof Name, "game/data/%.4d.M", Id);
      WriteGameFile(Root_, Name, MakeUnit(Id).SaveToBytes());
    }
    // Any earlier game is released before the next is made, so each case starts on files rewritten
    // above.
    Game_.reset();
    Game_ = std::make_unique<TGame>(Device_, Audio_, Values);
    Game_->Draw->Board().Brightness = 0;
    Game_->Start();
    Game_->Scenes[0] = std::make_unique<TLcfFieldScene>(*Game_);
    Game_->Scenes[1] = std::make_unique<TLcfMenuScene>(*Game_);
    // Both scenes are reset before NewGame, which is run on the field.
    for (int Id : {0, 1}) Game_->Scenes[size_t(Id)]->Reset();
    Field().NewGame();
    Field().Shown = false;  // the field faded out when it opened the menu
    // Prepare runs after NewGame, so it changes the state the new game set up.
    if (Prepare) Prepare(State());
    State().System.SceneId = uint8_t(TSceneId::Menu);
    // One frame enters the menu and fades it in; the audio recorded so far is dropped so Sounds
    // reports only what the keys cause.
    Game_->RunFrame(&Menu());
    Audio_.Take();
    return Menu();
  }

  TLcfFieldScene& Field() { return static_cast<TLcfFieldScene&>(*Game_->Scenes[0]); }
  TLcfMenuScene& Menu() { return static_cast<TLcfMenuScene&>(*Game_->Scenes[1]); }
  TLcfgSaveData& State() { return *Game_->SaveData; }
  TLcfgPlayerItem& Actor(int32_t Id) { return State().Actors.ItemById(Id); }
  uint8_t SceneId() { return State().System.SceneId; }

  // Each key pressed for one frame and released for the next, in whichever scene is current.
  void Keys(std::initializer_list<uint8_t> Keys) {
    // Two frames a key: the press is seen in the first, and the release frame lets the same key
    // count again next time. The scene is looked up each frame, so after a key leaves the menu the
    // next frames go to the field.
    for (uint8_t Key : Keys) {
      Press(Key);
      Game_->RunFrame(Game_->Scene(SceneId()));
      Release(Key);
      Game_->RunFrame(Game_->Scene(SceneId()));
    }
  }
  // The sounds played since the last call, by name, without the cursor's.
  std::vector<std::string> Sounds() {
    std::vector<std::string> Names;
    // Each recorded call is a line of words; a PlaySound entry has at least four, and its volume
    // is the third from last.
    for (const std::string& Call : Audio_.Take()) {
      std::istringstream Words(Call);
      std::vector<std::string> Parts{std::istream_iterator<std::string>(Words), {}};
      if (Parts.size() < 4 || Parts[0] != "PlaySound") continue;
      const int Volume = std::stoi(Parts[Parts.size() - 3]);
      const int System = Volume - SystemSoundVolume;
      // Volume 10 is the cursor sound, left out so moving the cursor adds nothing to the lists.
      if (System == 0) continue;
      // Other system volumes get their name; any other, such as 72 of the heal animation, is
      // reported as sound 72.
      if (System > 0 && System < int(std::size(SystemSoundNames)))
        Names.push_back(SystemSoundNames[System]);
      else
        Names.push_back("sound " + std::to_string(Volume));
    }
    return Names;
  }

  TLcfMapTree Tree;
};

using TSounds = std::vector<std::string>;

// States are set here as a script would leave them, without their side effects.
void GiveState(TLcfgPlayerItem& Actor, int32_t StateId) {
  // Sets a turn count of 1 for the state once GrowStateTurns has run.
  Actor.GrowStateTurns(StateId);
  Actor.SetStateTurns(StateId, 1);
}

// ---- The commands and what they lead to -----------------------------------------------------------

TEST_F(MenuSceneFixture, EachCaseEndsInItsModeWithItsSoundsAndState) {
  // A Mode of -1 marks a case that leaves the menu, where only the sounds and Check are tested.
  struct TCase {
    const char* Name;
    std::function<void(TLcfgSaveData&)> Prepare;
    std::vector<uint8_t> Keys;
    int32_t Mode;
    TSounds Sounds;
    std::function<void(MenuSceneFixture&)> Check;
  };
  // Returns a Prepare that adds Count of ItemId to the bag.
  const auto Give = [](int32_t ItemId, int32_t Count) {
    return [=](TLcfgSaveData& S) { S.Party.GainItem(ItemId, Count); };
  };
  const TCase Cases[] = {
      {"an empty party has no items, skills or equipment",
       [](TLcfgSaveData& S) {
         // With both members gone, Item, Skill and Equip each give the buzzer.
         S.Party.RemoveMember(1);
         S.Party.RemoveMember(2);
       },
       {Decide, Down, Decide, Down, Decide},
       TLcfMenuScene::ModeCommands,
       {"buzzer", "buzzer", "buzzer"},
       [](MenuSceneFixture& F) { EXPECT_TRUE(F.Menu().CommandWindow.IsActive()); }},
      {"a member who cannot act is refused the skill list",
       [](TLcfgSaveData& S) { GiveState(S.Actors.ItemById(1), SleepState); },
       {Down, Decide, Decide},
       TLcfMenuScene::ModeCommands,
       {"decision", "buzzer"},
       [](MenuSceneFixture& F) {
         EXPECT_TRUE(F.Menu().CommandWindow.IsActive());
         // Refused, the status window no longer shows a member cursor.
         EXPECT_FALSE(F.Menu().StatusWindow.IsCursorVisible());
       }},
      {"a member who cannot act may still change equipment",
       [](TLcfgSaveData& S) { GiveState(S.Actors.ItemById(1), SleepState); },
       {Down, Down, Decide, Decide},
       TLcfMenuScene::ModeEquip,
       {"decision", "decision"},
       [](MenuSceneFixture& F) { EXPECT_EQ(F.Menu().EquipWindow.ActorId(), 1); }},
      {"medicine that would do nothing is not used up",
       Give(Tonic, 2),
       {Decide, Decide, Decide},
       TLcfMenuScene::ModeItemTarget,
       {"decision", "decision", "buzzer"},
       [](MenuSceneFixture& F) {
         EXPECT_EQ(F.State().Party.HeldCount(Tonic), 2);
         // The Tonic targets the whole party, so the cursor spans two member rows of 58, less 10.
         EXPECT_EQ(F.Menu().TargetWindow.CursorRect(0).Height(), 2 * 58 - 10);
       }},
      {"the last copy is used, then the buzzer",
       [](TLcfgSaveData& S) {
         S.Party.GainItem(Potion, 1);
         S.Actors.ItemById(2).Hp = 40;
       },
       {Decide, Decide, Down, Decide, Decide},
       TLcfMenuScene::ModeItemTarget,
       {"decision", "decision", "item use", "buzzer"},
       [](MenuSceneFixture& F) {
         EXPECT_EQ(F.State().Party.HeldCount(Potion), 0);
         // Bob 40 + 30 = 70; the second Decide finds no Potion left.
         EXPECT_EQ(F.Actor(2).Hp, 70);
         EXPECT_EQ(F.Actor(1).Hp, 100);
       }},
      {"a switch item turns its switch on and leaves",
       Give(Bell, 2),
       {Decide, Decide},
       -1,
       {"decision", "decision"},
       [](MenuSceneFixture& F) {
         EXPECT_EQ(F.SceneId(), uint8_t(TSceneId::Field));
         // One Bell of two is spent, and the menu has closed to the field.
         EXPECT_EQ(F.State().Party.HeldCount(Bell), 1);
         EXPECT_TRUE(F.State().System.GetSwitch(7));
       }},
      {"a heal skill on Bob pays Ann's SP and plays its animation's first sound",
       [](TLcfgSaveData& S) {
         S.Actors.ItemById(1).LearnSkill(Heal);
         S.Actors.ItemById(2).Hp = 10;
       },
       {Down, Decide, Decide, Decide, Down, Decide},
       TLcfMenuScene::ModeSkillTarget,
       {"decision", "decision", "decision", "sound 72"},
       [](MenuSceneFixture& F) {
         // Bob 10 + 40 = 50, and Ann pays 5 of her 30 SP.
         EXPECT_EQ(F.Actor(2).Hp, 50);
         EXPECT_EQ(F.Actor(1).Sp, 25);
       }},
      {"with half SP cost the user pays half the cost, rounded up",
       [](TLcfgSaveData& S) {
         S.Actors.ItemById(1).LearnSkill(Heal);
         S.Actors.ItemById(1).Equipment[SlotAccessory] = Charm;
         S.Actors.ItemById(2).Hp = 10;
       },
       {Down, Decide, Decide, Decide, Down, Decide},
       TLcfMenuScene::ModeSkillTarget,
       {"decision", "decision", "decision", "sound 72"},
       [](MenuSceneFixture& F) { EXPECT_EQ(F.Actor(1).Sp, 30 - 3); }},
      {"medicine for the whole party heals everyone it can",
       [](TLcfgSaveData& S) {
         S.Party.GainItem(Tonic, 1);
         S.Actors.ItemById(2).Hp = 10;
       },
       {Decide, Decide, Decide},
       TLcfMenuScene::ModeItemTarget,
       {"decision", "decision", "item use"},
       [](MenuSceneFixture& F) {
         // Ann, already full, stays at 100; Bob 10 + 50 = 60.
         EXPECT_EQ(F.Actor(1).Hp, 100);
         EXPECT_EQ(F.Actor(2).Hp, 60);
         EXPECT_EQ(F.State().Party.HeldCount(Tonic), 0);
       }},
      {"a book teaches its skill once",
       Give(Tome, 2),
       {Decide, Decide, Decide, Decide},
       TLcfMenuScene::ModeItemTarget,
       {"decision", "decision", "item use", "buzzer"},
       [](MenuSceneFixture& F) {
         // The first Tome teaches Ann; the second, on Ann again, buzzes because she knows the
         // skill, so one Tome is left.
         EXPECT_TRUE(F.Actor(1).KnowsSkill(Heal));
         EXPECT_FALSE(F.Actor(2).KnowsSkill(Heal));
         EXPECT_EQ(F.State().Party.HeldCount(Tome), 1);
       }},
      {"a seed raises the bonuses of the member under the cursor",
       Give(Seed, 1),
       {Decide, Decide, Down, Decide},
       TLcfMenuScene::ModeItemTarget,
       {"decision", "decision", "item use"},
       [](MenuSceneFixture& F) {
         // Down moved the cursor to Bob, so only Bob's bonuses grow.
         EXPECT_EQ(F.Actor(2).MaxHpBonus, 10);
         EXPECT_EQ(F.Actor(2).AttackBonus, 3);
         EXPECT_EQ(F.Actor(1).AttackBonus, 0);
       }},
      {"a skill item is used by the highest level that may use it",
       [](TLcfgSaveData& S) {
         S.Party.GainItem(HealScroll, 1);
         S.Actors.ItemById(1).Hp = 30;
       },
       {Decide, Decide, Decide},
       TLcfMenuScene::ModeItemTarget,
       {"decision", "decision", "sound 72"},
       [](MenuSceneFixture& F) {
         // Ann, level 5, is the user: 30 + 40 = 70.
         EXPECT_EQ(F.Actor(1).Hp, 70);
         EXPECT_EQ(F.State().Party.HeldCount(HealScroll), 0);
       }},
      {"saving forbidden gives the buzzer",
       [](TLcfgSaveData& S) { S.System.SaveAllowed = 0; },
       {Down, Down, Down, Decide},
       TLcfMenuScene::ModeCommands,
       {"buzzer"},
       nullptr},
      {"a switch skill turns its switch on and leaves",
       [](TLcfgSaveData& S) { S.Actors.ItemById(1).LearnSkill(Flip); },
       {Down, Decide, Decide, Decide},
       -1,
       {"decision", "decision", "decision"},
       [](MenuSceneFixture& F) {
         EXPECT_EQ(F.SceneId(), uint8_t(TSceneId::Field));
         EXPECT_TRUE(F.State().System.GetSwitch(9));
         EXPECT_EQ(F.Actor(1).Sp, 30 - 6);
       }},
      {"cancel leaves for the map",
       nullptr,
       {Back},
       -1,
       {"cancel"},
       [](MenuSceneFixture& F) { EXPECT_EQ(F.SceneId(), uint8_t(TSceneId::Field)); }},
      {"No and cancel return from the end-game question",
       nullptr,
       {Down, Down, Down, Down, Decide, Down, Decide, Decide, Back},
       TLcfMenuScene::ModeCommands,
       {"decision", "decision", "decision", "cancel"},
       nullptr},
  };
  // OpenMenu builds a new game for every case, so no case sees another's changes.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    OpenMenu(Case.Prepare);
    for (uint8_t Key : Case.Keys) Keys({Key});
    // A case that left the menu has no mode left to check.
    if (Case.Mode >= 0) {
      EXPECT_EQ(SceneId(), uint8_t(TSceneId::Menu));
      EXPECT_EQ(Menu().Mode, Case.Mode);
    }
    EXPECT_EQ(Sounds(), Case.Sounds);
    if (Case.Check) Case.Check(*this);
  }
}

TEST_F(MenuSceneFixture, TheListCursorComesBackWhereItWasAfterATargetScreen) {
  TLcfMenuScene& Menu = OpenMenu([](TLcfgSaveData& S) {
    for (int32_t Id : {Potion, Sword, Axe, HealScroll, Tonic}) S.Party.GainItem(Id, 3);
  });
  // Down then Right reaches index 3, the scroll, in a list of two columns: Down goes from 0 to 2,
  // Right to 3.
  Keys({Decide, Down, Right});
  ASSERT_EQ(Menu.ItemWindow.SelectedItem(), HealScroll);
  Keys({Decide});
  ASSERT_EQ(Menu.Mode, TLcfMenuScene::ModeItemTarget);
  // The item list is hidden while the target panel shows.
  EXPECT_FALSE(Menu.ItemWindow.Exists());
  Keys({Back});
  EXPECT_EQ(Menu.Mode, TLcfMenuScene::ModeItemList);
  EXPECT_EQ(Menu.ItemWindow.Index(), 3);
  EXPECT_EQ(Menu.ItemWindow.HelpWindow().HelpText(), "Heals\x01one");
  // Back to the commands and into the list again: it starts from the top.
  Keys({Back, Decide});
  EXPECT_EQ(Menu.ItemWindow.Index(), 0);
  // Both cancels and the last decision are heard; the cursor moves are not.
  EXPECT_EQ(Sounds(), (TSounds{"decision", "decision", "cancel", "cancel", "decision"}));
}

TEST_F(MenuSceneFixture, MedicineRevivesAndHealsTheRestOfItsAmount) {
  Database_.Items.GetOrCreate(Potion).StateSet = {1};  // cures death
  TLcfMenuScene& Menu = OpenMenu([](TLcfgSaveData& S) {
    S.Party.GainItem(Potion, 1);
    TLcfgPlayerItem& Ann = S.Actors.ItemById(1);
    Ann.Hp = 0;
    GiveState(Ann, 1);
  });
  // Item, Potion, Ann.
  Keys({Decide, Decide, Decide});
  EXPECT_EQ(Actor(1).Hp, 30);  // 1 on revival, then the 29 left of 30
  EXPECT_FALSE(Actor(1).HasState(1));
  EXPECT_EQ(Menu.Mode, TLcfMenuScene::ModeItemTarget);
  EXPECT_EQ(Sounds(), (TSounds{"decision", "decision", "item use"}));
}

// ---- Faults mended --------------------------------------------------------------------------------

TEST_F(MenuSceneFixture, ASkillItemWithNobodyAbleToUseItGivesTheBuzzerAndIsKept) {
  TLcfMenuScene& Menu = OpenMenu([](TLcfgSaveData& S) {
    S.Party.GainItem(HealScroll, 1);
    S.Actors.ItemById(2).Hp = 10;
  });
  Keys({Decide, Decide});
  ASSERT_EQ(Menu.Mode, TLcfMenuScene::ModeItemTarget);
  // Both fall asleep while the target panel is open.
  GiveState(Actor(1), SleepState);
  GiveState(Actor(2), SleepState);
  // Down moves to Bob; with both asleep nobody may use the scroll's skill.
  Keys({Down, Decide});
  EXPECT_EQ(Sounds(), (TSounds{"decision", "decision", "buzzer"}));
  EXPECT_EQ(State().Party.HeldCount(HealScroll), 1);
  EXPECT_EQ(Actor(2).Hp, 10);
}

TEST_F(MenuSceneFixture, ATeleportListLeftWithNothingToChooseAnswersWithTheBuzzer) {
  TLcfMenuScene& Menu = OpenMenu([](TLcfgSaveData& S) {
    S.Actors.ItemById(1).LearnSkill(Gate);
    S.Teleports.AddDestination(2, 3, 4, false, 0);
  });
  Keys({Down, Decide, Decide, Decide});
  ASSERT_EQ(Menu.Mode, TLcfMenuScene::ModeTeleport);
  EXPECT_EQ(Menu.TeleportWindow.ItemCount(), 1);
  // The only destination goes while the list is open, so the decision has nothing to choose and no
  // SP is paid.
  State().Teleports.RemoveDestination(2);
  Keys({Decide});
  EXPECT_EQ(Menu.Mode, TLcfMenuScene::ModeTeleport);
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::Menu));
  EXPECT_EQ(Sounds(), (TSounds{"decision", "decision", "decision", "buzzer"}));
  EXPECT_EQ(Actor(1).Sp, 30);
}

// ---- Teleport and escape --------------------------------------------------------------------------

TEST_F(MenuSceneFixture, TeleportAndEscapeLandOnTheMapWithTheFieldFadedIn) {
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Keys;  // from the commands
    TTeleportTarget Landing;
    TSounds Sounds;
    int32_t SpLeft;
    int32_t StonesLeft;
  };
  const TCase Cases[] = {
      {"teleport skill to the second destination",
       {Down, Decide, Decide, Decide, Right, Decide},
       {2, 8, 9},
       {"decision", "decision", "decision", "sound 70"},
       30 - 7,
       1},
      {"escape skill",
       {Down, Decide, Decide, Right, Decide},
       {2, 6, 7},
       {"decision", "decision", "decision", "sound 71"},
       30 - 3,
       1},
      {"teleport item, back from the list once",
       {Decide, Decide, Back, Decide, Decide},
       {1, 3, 4},
       {"decision", "decision", "cancel", "decision", "sound 70"},
       30,
       0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    OpenMenu([](TLcfgSaveData& S) {
      S.Actors.ItemById(1).LearnSkill(Gate);
      S.Actors.ItemById(1).LearnSkill(Flee);
      S.Party.GainItem(GateStone, 1);
      S.Teleports.AddDestination(1, 3, 4, false, 0);
      // Arriving at the second destination turns switch 12 on; the check below expects it only for
      // the landing at X 8.
      S.Teleports.AddDestination(2, 8, 9, true, 12);
      S.Teleports.EscapeEntry().SetPlace(2, 6, 7, false, 0);
      // Facing up before; every landing expects the player facing down.
      S.Player.Direction = S.Player.SpriteDirection = TLcfgCharacter::Up;
    });
    for (uint8_t Key : Case.Keys) Keys({Key});
    EXPECT_EQ(SceneId(), uint8_t(TSceneId::Field));
    const TLcfgParty& Player = State().Player;
    EXPECT_EQ((TTeleportTarget{Player.MapId, Player.X, Player.Y}), Case.Landing);
    EXPECT_EQ(State().Map.Unit().Id, Case.Landing.MapId);
    EXPECT_EQ(Player.Direction, TLcfgCharacter::Down);
    EXPECT_EQ(Sounds(), Case.Sounds);
    EXPECT_EQ(Actor(1).Sp, Case.SpLeft);
    EXPECT_EQ(State().Party.HeldCount(GateStone), Case.StonesLeft);
    EXPECT_EQ(State().System.GetSwitch(12), Case.Landing.X == 8);
    EXPECT_TRUE(Field().Shown);
    // The field is shown again at full brightness after the landing.
    EXPECT_EQ(Game_->Draw->Board().Brightness, 100);
  }
}

// ---- Equipment ------------------------------------------------------------------------------------

TEST_F(MenuSceneFixture, APreviewShowsTheCandidateAndCancelRestoresTheEquipmentExactly) {
  TLcfMenuScene& Menu = OpenMenu([](TLcfgSaveData& S) {
    TLcfgPlayerItem& Ann = S.Actors.ItemById(1);
    Ann.Equipment = {Sword, 0, 0, 0, 0};
    S.Party.GainItem(Axe, 2);
  });
  const auto Before = Actor(1).Equipment;
  Keys({Down, Down, Decide, Decide});
  ASSERT_EQ(Menu.Mode, TLcfMenuScene::ModeEquip);
  EXPECT_TRUE(Menu.EquipWindow.SlotWindow().IsActive());
  // Noted(0) is Ann's attack as worn: 20 flat plus the sword's 10.
  EXPECT_EQ(Menu.EquipWindow.ParamWindow().Noted(0), 30);
  Keys({Decide});
  // The axe under the cursor is worn for the comparison: attack 50 against the noted 30.
  ASSERT_TRUE(Menu.EquipWindow.IsActive());
  EXPECT_EQ(Actor(1).EquipmentAt(SlotWeapon), Axe);
  // 20 flat plus the axe's 30.
  EXPECT_EQ(Actor(1).Attack(Database_), 50);
  Keys({Right});  // the empty row: nothing in the hand
  EXPECT_EQ(Actor(1).EquipmentAt(SlotWeapon), 0);
  Keys({Back});
  // Cancel puts back the sword and leaves the bag as it was.
  EXPECT_EQ(Actor(1).Equipment, Before);
  EXPECT_EQ(State().Party.HeldCount(Axe), 2);
  EXPECT_EQ(State().Party.HeldCount(Sword), 0);
  // Equipped for real: the sword goes back into the bag.
  Keys({Decide, Decide});
  EXPECT_EQ(Actor(1).EquipmentAt(SlotWeapon), Axe);
  EXPECT_EQ(State().Party.HeldCount(Axe), 1);
  EXPECT_EQ(State().Party.HeldCount(Sword), 1);
  // The noted attack follows the new weapon: 50.
  EXPECT_EQ(Menu.EquipWindow.ParamWindow().Noted(0), 50);
  EXPECT_EQ(Sounds(), (TSounds{"decision", "decision", "decision", "cancel", "decision", "decision"}));
  Keys({Back});
  EXPECT_EQ(Menu.Mode, TLcfMenuScene::ModeCommands);
}

TEST_F(MenuSceneFixture, FixedEquipmentIsRefusedAndRightLeftChangeTheMember) {
  Database_.Actors.GetOrCreate(2).EquipmentLocked = true;
  TLcfMenuScene& Menu = OpenMenu();
  // Equip, Ann, then Right moves to Bob, whose locked equipment lists nothing to choose.
  Keys({Down, Down, Decide, Decide, Right});
  EXPECT_EQ(Menu.EquipWindow.ActorId(), 2);
  EXPECT_EQ(Menu.EquipWindow.ItemCount(), 0);
  Keys({Decide});
  EXPECT_TRUE(Menu.EquipWindow.SlotWindow().IsActive());
  // Two Lefts from Bob: to Ann, then round again to Bob.
  Keys({Left, Left});
  EXPECT_EQ(Menu.EquipWindow.ActorId(), 2);  // wrapped round
  // Earlier sounds are dropped; only member changes follow.
  Audio_.Take();
  Keys({Right});
  EXPECT_EQ(Menu.EquipWindow.ActorId(), 1);
  // Ann is the first member, at 0.
  EXPECT_EQ(Menu.ChosenMember, 0);
}

// ---- Saving ---------------------------------------------------------------------------------------

TEST_F(MenuSceneFixture, TheSaveCommandOpensTheSaveScreenToSaveAndComesBackOnSave) {
  OpenMenu();
  // Slot 5 holds the save screen, made for this test only.
  Game_->Scenes[5] = std::make_unique<TLcfSaveFileScene>(*Game_);
  Game_->Scenes[5]->Reset();
  auto& SaveScene = static_cast<TLcfSaveFileScene&>(*Game_->Scenes[5]);
  // Down three times reaches Save.
  Keys({Down, Down, Down});
  Press(Decide);
  // Only the menu runs on this decision, so the save scene gets no frame of its own.
  Game_->RunFrame(&Menu());
  Release(Decide);
  EXPECT_EQ(SceneId(), uint8_t(TSceneId::SaveFile));
  EXPECT_TRUE(SaveScene.SaveMode);
  EXPECT_TRUE(SaveScene.FromMenu);
  EXPECT_FALSE(Menu().Started);
  // The save screen hands back as it does on cancel: the menu opens on Save and takes the flag.
  State().System.SceneId = uint8_t(TSceneId::Menu);
  // The menu opens on Save and clears the save screen's FromMenu.
  Game_->RunFrame(&Menu());
  EXPECT_EQ(Menu().CommandWindow.Index(), TLcfMenuScene::cmSave);
  EXPECT_FALSE(SaveScene.FromMenu);
  // Opened again from the map, it starts on the first command.
  Keys({Back});
  // Back left for the map; opening the menu again from there starts on Item.
  State().System.SceneId = uint8_t(TSceneId::Menu);
  Game_->RunFrame(&Menu());
  EXPECT_EQ(Menu().CommandWindow.Index(), TLcfMenuScene::cmItem);
}

// ---- The end --------------------------------------------------------------------------------------

TEST_F(MenuSceneFixture, YesFadesTheMusicAndReturnsToTheTitleThroughTheReset) {
  OpenMenu();
  TLcfMusic Song;
  Song.Name = "song";
  // Music playing, so there is something for the end to fade.
  Game_->Sound->PlayMusic(Song);
  Keys({Down, Down, Down, Down, Decide});
  ASSERT_EQ(Menu().Mode, TLcfMenuScene::ModeEndGame);
  Audio_.Take();
  Press(Decide);
  // Yes ends through the reset exception, after the screen has gone dark.
  EXPECT_THROW(Game_->RunFrame(&Menu()), EPrismDrawReset);
  Release(Decide);
  bool Faded = false;
  for (const std::string& Call : Audio_.Calls) Faded = Faded || Call == "FadeOutMusic 400";
  EXPECT_TRUE(Faded);
  EXPECT_EQ(Game_->Draw->Board().Brightness, 0);
}

}  // namespace
