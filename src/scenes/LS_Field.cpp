/*
 * Runs the map screen. Each Update advances parallel common events, characters, the message
 * window, timer, screen state, pictures, the map interpreter and the panorama, then carries out a
 * pending teleport and checks whether to leave. Scripts reach the scene through the hooked map
 * services and the service methods, which start battles, open shops, name entry and saving, stay
 * at the inn or end the game. A teleport is requested first and performed later, with chained
 * requests. Draw paints ground, characters by layer and row, above tiles, the airship, effects,
 * the message and the timer.
 */
#include "scenes/LS_Field.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "battle/LS_Battle.h"
#include "scenes/LS_Name.h"
#include "scenes/LS_SaveFile.h"
#include "scenes/LS_Shop.h"
#include "graphics/PrismMovie.h"
#include "interpreter/LGD_Scripter.h"
#include "state/LGD_Character.h"
#include "state/LGD_Ship.h"

namespace {

constexpr int32_t TileSize = 16;
constexpr int32_t TileUnits = TLcfgCharacter::TileUnits;  // 16ths of a pixel in a tile
constexpr int32_t SubPixels = 16;                          // 16ths of a pixel in a pixel
// The cells of the view around its first tile: one more on each side than the screen's 20 x 15,
// so that a view between tiles or shaken past the edge is covered.
constexpr int32_t FirstColumn = -1, LastColumn = 20, FirstRow = -1, LastRow = 15;
// The characters level with the player are drawn row by row over the ground's rows and one more
// below them.
constexpr int32_t LastCharacterRow = 16;
// Fade steps passed to FadeIn and FadeOut; the inn and the game over use a smaller step than the
// field.
constexpr double FieldFadeStep = 10, InnFadeStep = 3, GameOverFadeStep = 3;
constexpr int32_t InnMusicFadeMs = 800;
// The timer's x and its two possible y positions on the 320 x 240 board.
constexpr int32_t TimerX = 4, TimerTopY = 4, TimerBottomY = 220;
// The closing animation of the message window lasts a few frames; a window that does not go
// within this many is left to the game-over scene.
constexpr int32_t MessageCloseFrames = 60;
// The closing step of the message window's last visible frame; at the next it is gone.
constexpr int32_t MessageLastCloseStep = 7;

// The screen rows a shown message window covers at each of its positions (top, middle, bottom),
// by the top of a row.
struct TCoveredRows {
  int32_t Low, High;
};
// Indexed by the window's Position(). The open ends make the top window cover every row above 64
// and the bottom one every row from 160 down. A row whose top is 96 is hidden only by the middle
// window.
constexpr TCoveredRows CoveredRows[] = {
    {std::numeric_limits<int32_t>::min(), 64}, {80, 144}, {160, std::numeric_limits<int32_t>::max()}};
constexpr int32_t MessageAtTop = 0;

// Saturates a 64-bit value to the int32 range, so far-off tile coordinates stay at the limit
// instead of wrapping.
int32_t Clamped32(int64_t Value) {
  return int32_t(std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A character's place in its list: by its feet on the screen, the player after anyone standing
// level with it, then from left to right.
struct TDrawKey {
  int32_t ScreenY;
  bool IsPlayer;
  int32_t ScreenX;
  TLcfgCharacter* Character;
};

// Lower screen Y sorts first and so is drawn behind. At equal Y the player sorts after others and
// is drawn in front of them. stable_sort keeps the order of addition among full ties.
void SortForDrawing(std::vector<TDrawKey>& Keys) {
  std::stable_sort(Keys.begin(), Keys.end(), [](const TDrawKey& A, const TDrawKey& B) {
    if (A.ScreenY != B.ScreenY) return A.ScreenY < B.ScreenY;
    if (A.IsPlayer != B.IsPlayer) return B.IsPlayer;
    return A.ScreenX < B.ScreenX;
  });
}

}  // namespace

// Takes the message stage and hooks the map services' parallel-page and battle-start callbacks to
// this scene. The destructor undoes both, so the services never call into a destroyed scene.
TLcfFieldScene::TLcfFieldScene(TGame& Game) : TLcfScene(Game) {
  Game_.MessageStage.Use(this);
  if (TGameMapServices* Services = Game_.MapServices.get()) {
    Services->OnRunParallel = [this](TLcfgEventItem& Event) { RunParallelPage(Event); };
    Services->OnBattleStart = [this] { StartBattle(); };
  }
}

TLcfFieldScene::~TLcfFieldScene() {
  Game_.MessageStage.Forget(this);
  if (TGameMapServices* Services = Game_.MapServices.get()) {
    Services->OnRunParallel = nullptr;
    Services->OnBattleStart = nullptr;
  }
}

// Besides its own flags, Reset closes the message window and empties the message pool.
void TLcfFieldScene::Reset() {
  TLcfScene::Reset();
  Shown = false;
  TeleportRequested = false;
  TeleportMap = TeleportX = TeleportY = 0;
  ForceDrawRequested = false;
  BattleStartedDark = false;
  // Map play ends with a reset: no message stays open or queued for the next game.
  if (Game_.Message) Game_.Message->Close();
  Game_.MessagePool.Clear();
}

// ---- The world ---------------------------------------------------------------------------------

TMapWorld TLcfFieldScene::MapWorld() const { return Game_.World(); }

TScriptWorld TLcfFieldScene::ScriptWorld() {
  return {MapWorld(), *Game_.Message, Game_.MessagePool, *Game_.Input, Game_.Audio, *this};
}

// ---- Once a frame ------------------------------------------------------------------------------

void TLcfFieldScene::Update() {
  Game_.MessageStage.Use(this);
  // The first frame after entering, or after LeaveOrDebug cleared Shown, fades the screen in.
  if (!Shown) {
    FadeIn(FieldFadeStep);
    Shown = true;
  }
  TLcfMessageWindow& Message = *Game_.Message;
  if (Message.CloseStep() > 0) Message.ClearWasShown();
  // Each character's Updated flag is zeroed before anything this frame updates characters.
  ClearUpdated();
  RunParallelCommonEvents();
  UpdateCharacters();
  Message.Update();
  TLcfgSaveData& State = *Game_.SaveData;
  TMapWorld World = MapWorld();
  State.Party.UpdateTimer(World);
  State.Screen.Update(World);
  State.Pictures.Update();
  TScriptWorld Scripts = ScriptWorld();
  // The map interpreter runs after characters and screen state have moved this frame, and before
  // DoTeleport carries out a teleport it requests.
  TLcfgScripter(Scripts, State.Interpreter).UpdateMap();
  State.Panorama.Update(State.Map);
  DoTeleport();
  // The frame in which the window disappears is drawn even while the game is behind.
  if (Message.CloseStep() == MessageLastCloseStep) ForceDrawRequested = true;
  LeaveOrDebug();
}

void TLcfFieldScene::ClearUpdated() {
  const TLcfgMap& Map = Game_.SaveData->Map;
  for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->Updated = 0;
}

void TLcfFieldScene::RunParallelCommonEvents() {
  TScriptWorld Scripts = ScriptWorld();
  Game_.SaveData->CommonEvents.UpdateParallel(
      Game_.Database->CommonEvents, *Game_.System,
      [&Scripts](TLcfgCommonEventItem& Event) { RunParallelCommonEvent(Scripts, Event); });
}

void TLcfFieldScene::RunParallelPage(TLcfgEventItem& Event) {
  TScriptWorld Scripts = ScriptWorld();
  RunParallelEvent(Scripts, Event);
}

void TLcfFieldScene::UpdateCharacters() {
  const TLcfgMap& Map = Game_.SaveData->Map;
  TMapWorld World = MapWorld();
  for (int32_t I = 0; I < Map.CharacterCount(); ++I) Map.CharacterAt(I)->Update(World);
}

void TLcfFieldScene::LeaveOrDebug() {
  TLcfgSystem& System = *Game_.System;
  // A script changed the scene during this frame: fade out and clear Shown so the next visit fades
  // in again.
  if (System.SceneId != uint8_t(TSceneId::Field)) {
    FadeOut(FieldFadeStep);
    Shown = false;
    return;
  }
  // A game built without the debug scene (scene tests) ignores the key.
  TLcfScene* Debug = Game_.Scene(uint8_t(TSceneId::Debug));
  // F9 is tested as held, not as pressed, and only in test play. OpenFrom comes before the SceneId
  // change so the debug scene returns to the map.
  if (!Game_.Values.TestPlayMode || !Debug || !Game_.Device.IsKeyDown(VirtualKey::F(9))) return;
  Debug->OpenFrom(TSceneId::Field);
  System.SceneId = uint8_t(TSceneId::Debug);
}

// ---- A new game --------------------------------------------------------------------------------

void TLcfFieldScene::NewGame() {
  // Reset drops any old teleport and message state. The start place from the new save data is
  // reached at once, not at the next frame.
  Reset();
  TMapWorld World = MapWorld();
  const TLcfMapStartPosition::TPlace Start = Game_.SaveData->NewGame(World);
  Game_.ApplySystemState();
  RequestTeleport(Start.MapId, Start.X, Start.Y);
  DoTeleport();
  Game_.System->SceneId = uint8_t(TSceneId::Field);
}

// ---- Teleports ---------------------------------------------------------------------------------

void TLcfFieldScene::RequestTeleport(int32_t MapId, int32_t X, int32_t Y) {
  TeleportRequested = true;
  TeleportMap = MapId;
  TeleportX = X;
  TeleportY = Y;
}

void TLcfFieldScene::DoTeleport() {
  TLcfgSaveData& State = *Game_.SaveData;
  // While the player is alighting from a vehicle, the request waits and stays set for a later
  // Update.
  if (!TeleportRequested || State.Player.Alighting) return;
  Game_.Message->StartClose();
  const TLcfgSystem& System = State.System;
  // Darkness is read before erasing. A screen already dark is neither erased here nor shown again
  // after the move.
  const bool WasDark = Game_.Draw->Board().Brightness == 0;
  const int32_t EraseType = System.GetTransition(ESystemTransition::TeleportErase);
  if (!WasDark && EraseType != TransitionNone) {
    State.Player.ResetPattern();
    EraseScreen(EraseType);
  }
  // A teleport that the steps below request is carried out in the same loop, up to the limit.
  for (int32_t Count = 0; TeleportRequested && Count < MaxChainedTeleports; ++Count) TeleportOnce();
  if (!WasDark) ShowScreen(System.GetTransition(ESystemTransition::TeleportShow));
}

void TLcfFieldScene::TeleportOnce() {
  TLcfgParty& Player = Game_.SaveData->Player;
  // The flag is cleared before moving, so a teleport requested while the events update below is
  // seen by DoTeleport's loop.
  TeleportRequested = false;
  const int32_t OldMap = Player.MapId;
  TMapWorld World = MapWorld();
  Player.MoveTo(World, TeleportMap, TeleportX, TeleportY);
  // Effects are cleared only when the map changes; a teleport within the same map keeps them.
  if (Player.MapId != OldMap) ClearMapEffects();
  if (Game_.Draw->Board().Brightness == 0) Player.ResetPattern();
  UpdateEventsOnce();
  Game_.Draw->ProcessMessages();
}

// The flash, the pictures and the animation belong to the map they were started on.
void TLcfFieldScene::ClearMapEffects() {
  TLcfgSaveData& State = *Game_.SaveData;
  State.Screen.FlashLevel = 0;
  State.Screen.FlashFrames = 0;
  State.Pictures.EraseAll();
  State.Screen.StopAnimation();
}

void TLcfFieldScene::UpdateEventsOnce() {
  TLcfgEvent& Events = Game_.SaveData->Map.Events;
  // Mirrors a frame's order: Updated flags zeroed, parallel common events run, then every event
  // updated once on the new map.
  for (size_t I = 0; I < Events.Count(); ++I) Events.Items(I)->Updated = 0;
  RunParallelCommonEvents();
  TMapWorld World = MapWorld();
  for (size_t I = 0; I < Events.Count(); ++I) Events.Items(I)->Update(World);
}

// ---- Battles, the inn, the end -----------------------------------------------------------------

void TLcfFieldScene::StartBattle() {
  TLcfgSaveData& State = *Game_.SaveData;
  TLcfgSystem& System = State.System;
  TGameAudio& Sound = *Game_.Sound;
  // In order, the steps close the message, take one frame, remember the map music for after the
  // battle, and stop sounds. Then they play the start sound and battle music, drop the face
  // graphic, flash unless dark, erase, prepare the battle scene and switch to it.
  Game_.Message->StartClose();
  if (System.GetTransition(ESystemTransition::TeleportErase) != TransitionNone) State.Player.ResetPattern();
  FrameStep();
  System.BattleReturnMusic = System.CurrentMusic;
  Game_.Audio.CadenzaStopSound();
  Sound.PlaySystemSound(ESystemSound::BattleStart);
  Sound.PlayMusic(System.GetSystemMusic(TLcfgSystem::EMusicSlot::Battle));
  System.FaceName.clear();
  LoadFace();
  // Whether the screen was already dark is handed to the battle scene.
  BattleStartedDark = Game_.Draw->Board().Brightness == 0;
  if (!BattleStartedDark) Flash();
  EraseScreen(System.GetTransition(ESystemTransition::BattleStartErase));
  if (TLcfBattleScene* Battle = BattleScene()) {
    Battle->Prepare(Game_.MapServices->BattleRequest());
    Battle->ScreenWasDark = BattleStartedDark;
  }
  System.SceneId = uint8_t(TSceneId::Battle);
}

TLcfBattleScene* TLcfFieldScene::BattleScene() const {
  return dynamic_cast<TLcfBattleScene*>(Game_.Scene(uint8_t(TSceneId::Battle)));
}

void TLcfFieldScene::OpenShop(TShopRequest Request) {
  // A scene that is missing or of another type makes these calls do nothing.
  if (auto* Shop = dynamic_cast<TLcfShopScene*>(Game_.Scene(uint8_t(TSceneId::Shop)))) Shop->Open(std::move(Request));
}

void TLcfFieldScene::OpenNameEntry(const TNameRequest& Request) {
  if (auto* Name = dynamic_cast<TLcfNameScene*>(Game_.Scene(uint8_t(TSceneId::Name)))) Name->Open(Request);
}

void TLcfFieldScene::OpenSaveMenu() {
  if (auto* Save = dynamic_cast<TLcfSaveFileScene*>(Game_.Scene(uint8_t(TSceneId::SaveFile)))) {
    // Only sets up the save scene for saving outside the menu; SceneId is not changed here.
    Save->SaveMode = true;
    Save->FromMenu = false;
  }
}

bool TLcfFieldScene::PartyEscapedLastBattle() const {
  const TLcfBattleScene* Battle = BattleScene();
  // Without a battle scene, the answer is false.
  return Battle && Battle->LastResult == TLcfBattleScene::ResultEscape;
}

void TLcfFieldScene::InnStay() {
  TLcfgSaveData& State = *Game_.SaveData;
  TLcfgSystem& System = State.System;
  TGameAudio& Sound = *Game_.Sound;
  // The current music is taken before the fade and the inn's tune, so it can be restarted
  // afterwards.
  const TLcfMusic Kept = System.CurrentMusic;
  Sound.FadeOutMusic(InnMusicFadeMs);
  Game_.Message->StartClose();
  State.Player.ResetPattern();
  FadeOut(InnFadeStep);
  Sound.PlayMusic(System.GetSystemMusic(TLcfgSystem::EMusicSlot::Inn));
  for (int32_t Slot = 0; Slot < State.Party.MemberCount(); ++Slot)
    if (TLcfgPlayerItem* Member = State.Party.GetMember(State.Actors, Slot)) Member->FullRecover(*Game_.Database);
  // The night lasts while the inn's music plays its first time through.
  TAudioLibrary& Audio = Game_.Audio;
  // Waits frame by frame while the inn tune plays and has not yet looped, at most MaxInnFrames
  // frames. A tune that is not playing ends the night at once.
  for (int32_t Frame = 0; Frame < MaxInnFrames && Audio.CadenzaGetMusicPlaying() && !Audio.CadenzaGetMusicLooping();
       ++Frame)
    FrameStep();
  Sound.PlayMusic(Kept);
  FadeIn(InnFadeStep);
}

void TLcfFieldScene::CheckGameOver() {
  TLcfgSaveData& State = *Game_.SaveData;
  const TLcfgPartyInfo& Party = State.Party;
  // An empty party never causes a game over, and one living member is enough to continue.
  if (Party.MemberCount() == 0) return;
  for (int32_t Slot = 0; Slot < Party.MemberCount(); ++Slot) {
    const TLcfgPlayerItem* Member = Party.GetMember(State.Actors, Slot);
    if (Member && Member->IsAlive()) return;
  }
  TLcfgSystem& System = State.System;
  // The message is closed only on the map; the music and the scene switch happen from any scene.
  if (System.SceneId == uint8_t(TSceneId::Field)) CloseMessageForGameOver();
  Game_.Sound->PlayMusic(System.GetSystemMusic(TLcfgSystem::EMusicSlot::GameOver));
  System.SceneId = uint8_t(TSceneId::GameOver);
  FadeOut(GameOverFadeStep);
}

// The check runs inside a script command, so the map is not updated again here (that would
// run the very interpreter that is in the middle of the command): only the window closes.
void TLcfFieldScene::CloseMessageForGameOver() {
  TLcfMessageWindow& Message = *Game_.Message;
  Message.StartClose();
  // Runs up to 60 frames of window update and frame step, stopping as soon as the window no longer
  // exists.
  for (int32_t Frame = 0; Frame < MessageCloseFrames && Message.Exists(); ++Frame) {
    Message.Update();
    FrameStep();
  }
}

// ---- Script services and message stage ---------------------------------------------------------

bool TLcfFieldScene::ScreenDark() const { return Game_.Draw->Board().Brightness == 0; }

void TLcfFieldScene::FadeOutForGameOver() {
  // In a battle the battle scene fades; otherwise this scene does.
  TLcfScene* InBattle = Game_.System->SceneId == uint8_t(TSceneId::Battle) ? Game_.Scene(uint8_t(TSceneId::Battle)) : nullptr;
  (InBattle ? *InBattle : static_cast<TLcfScene&>(*this)).FadeOut(GameOverFadeStep);
}

void TLcfFieldScene::FadeOutMusic(int32_t Milliseconds) { Game_.Sound->FadeOutMusic(Milliseconds); }

void TLcfFieldScene::ChangeSystemSound(ESystemSound Sound, const TLcfSound& Value) {
  Game_.Sound->SetSystemSound(Sound, Value);
}

void TLcfFieldScene::ApplySkin() { Game_.Skin->ApplySkin(*Game_.System); }

bool TLcfFieldScene::CurrentMusicIsWave() const {
  return IsRiffFile(Game_.Sound->FindMusicFile(Game_.System->CurrentMusic.Name));
}

bool TLcfFieldScene::PlayMovie(const std::string& Name, const TRect& Area) {
  const std::optional<std::string> File = Game_.Folder.FindAsset(Name, "Movie", EAssetList::Movie);
  // Fails when no movie asset is found or when ::PlayMovie returns false.
  return File && ::PlayMovie(*Game_.Draw, *File, Area.Left, Area.Top, Area.Width(), Area.Height());
}

void TLcfFieldScene::ReserveSystemSounds() { Game_.Sound->ReserveSystemSounds(); }

void TLcfFieldScene::LoadFace() { Game_.Skin->ApplyFace(*Game_.System); }

bool TLcfFieldScene::UnwindKeyHeld() const {
  return Game_.Values.TestPlayMode && Game_.Device.IsKeyDown(VirtualKey::F(10));
}

bool TLcfFieldScene::TestPlay() const { return Game_.Values.TestPlayMode; }

int32_t TLcfFieldScene::PlayerScreenY() const { return Game_.SaveData->Player.ScreenY(MapWorld()); }

std::optional<TPoint> TLcfFieldScene::ZoomCentre() const {
  const TMapWorld World = MapWorld();
  const TLcfgParty& Player = World.Player();
  return TPoint{Player.ScreenX(World), Player.ScreenY(World)};
}

// ---- Drawing -----------------------------------------------------------------------------------

TLcfFieldScene::TDrawOrder TLcfFieldScene::CharacterDrawOrder(int32_t OffsetY) const {
  const TMapWorld World = MapWorld();
  TLcfgSaveData& State = World.State;
  std::vector<TDrawKey> Lists[3];
  auto Add = [&World, &Lists](TLcfgCharacter& Character, size_t Layer, bool IsPlayer) {
    Lists[Layer].push_back({Character.ScreenY(World), IsPlayer, Character.ScreenX(World), &Character});
  };
  TLcfgEvent& Events = State.Map.Events;
  for (size_t I = 0; I < Events.Count(); ++I) {
    TLcfgEventItem& Event = *Events.Items(I);
    if (!Event.IsShownOnMap() || !Event.IsOnScreen(World)) continue;
    // Layers above 2 count as 2. Layer 0 is drawn over the ground, layer 1 row by row with the
    // player, and layer 2 over the above tiles.
    Add(Event, std::min<size_t>(Event.Layer, 2), false);
  }
  Add(State.Player, 1, true);
  TDrawOrder Order;
  for (TLcfgShip* Vehicle : {&State.Boat, &State.Ship, &State.Airship}) {
    if (!Vehicle->IsOnScreen(World)) continue;
    // A flying airship leaves the lists and is drawn after the above tiles and their characters.
    if (Vehicle->Flying)
      Order.FlyingAirship = Vehicle;
    else
      Add(*Vehicle, 1, false);
  }
  for (std::vector<TDrawKey>& List : Lists) SortForDrawing(List);
  for (const TDrawKey& Key : Lists[0]) Order.Below.push_back(Key.Character);
  // Level characters are regrouped by the screen row holding their feet. With OffsetY 4, row 2
  // spans screen y 29 to 44, so a ScreenY of 40 falls there. A ScreenY outside rows -1 to 16 puts
  // the character in no row.
  for (int32_t Row = FirstRow; Row <= LastCharacterRow; ++Row) {
    const int32_t Top = Row * TileSize - OffsetY;
    for (const TDrawKey& Key : Lists[1])
      if (Key.ScreenY > Top && Key.ScreenY <= Top + TileSize) Order.Level.push_back(Key.Character);
  }
  for (const TDrawKey& Key : Lists[2]) Order.Above.push_back(Key.Character);
  return Order;
}

bool TLcfFieldScene::RowUnderMessage(int32_t RowTop) const {
  const TLcfMessageWindow& Message = *Game_.Message;
  if (!Message.IsShown()) return false;
  const int32_t Position = Message.Position();
  // Positions outside the table hide nothing.
  if (Position < 0 || Position >= int32_t(std::size(CoveredRows))) return false;
  return RowTop >= CoveredRows[Position].Low && RowTop <= CoveredRows[Position].High;
}

// The shake moves the view; the division truncates toward zero, so a view shaken past the
// map's left or top edge keeps tile 0 first and shifts it right or down by a negative offset.
TLcfFieldScene::TView TLcfFieldScene::ViewOrigin() const {
  const TLcfgSaveData& State = *Game_.SaveData;
  // Scroll is in 16ths of a pixel and the shake in pixels. A view at -40 gives FirstX 0 and
  // OffsetX (-40 / 16) % 16 = -2, so column 0 is drawn at x 2.
  const int64_t ViewX = int64_t(State.Map.ScrollX) - int64_t(State.Screen.ShakeX) * SubPixels;
  const int64_t ViewY = int64_t(State.Map.ScrollY) - int64_t(State.Screen.ShakeY) * SubPixels;
  return {Clamped32(ViewX / TileUnits), Clamped32(ViewY / TileUnits), int32_t((ViewX / SubPixels) % TileSize),
          int32_t((ViewY / SubPixels) % TileSize)};
}

bool TLcfFieldScene::LowerAbove(int32_t TileId) const {
  const TLcfChipSetItem* Chips = Game_.SaveData->Map.ChipSet;
  // Without a chipset no tile counts as above, so the ground pass draws every tile.
  return Chips && (Chips->LowerFlagsOf(TileId) & TLcfgMap::AboveFlag);
}

bool TLcfFieldScene::UpperAbove(int32_t TileId) const {
  const TLcfChipSetItem* Chips = Game_.SaveData->Map.ChipSet;
  return Chips && (Chips->UpperFlagsOf(TileId) & TLcfgMap::AboveFlag);
}

void TLcfFieldScene::DrawGround(const TView& View, const TMapWorld& World) {
  TPrismBoard& Board = Game_.Draw->Board();
  TGameMapGraphics& Graphics = *Game_.MapGraphics;
  const TLcfgMap& Map = World.Map();
  const int32_t Counter = World.System().FrameCounter;
  for (int32_t Row = FirstRow; Row <= LastRow; ++Row) {
    const int32_t Y = Row * TileSize - View.OffsetY;
    // Ground rows under a shown message window are skipped, but DrawAbove still draws its tiles
    // there.
    if (RowUnderMessage(Y)) continue;
    const int32_t TileY = Clamped32(int64_t(View.FirstY) + Row);
    for (int32_t Column = FirstColumn; Column <= LastColumn; ++Column) {
      const int32_t X = Column * TileSize - View.OffsetX;
      const int32_t TileX = Clamped32(int64_t(View.FirstX) + Column);
      const int32_t Lower = Map.LowerTileAt(TileX, TileY), Upper = Map.UpperTileAt(TileX, TileY);
      // The panorama shows only through cells whose lower tile is not opaque.
      if (!Graphics.ChipSet.IsTileOpaque(Lower)) Graphics.DrawPanoramaCell(Board, World, X, Y);
      // Tiles flagged above are left for DrawAbove, which runs after the level characters.
      if (!LowerAbove(Lower)) Graphics.ChipSet.DrawTile(Board, X, Y, TileSize, Lower, Counter);
      if (!UpperAbove(Upper)) Graphics.ChipSet.DrawTile(Board, X, Y, TileSize, Upper, Counter);
    }
  }
}

void TLcfFieldScene::DrawAbove(const TView& View, const TMapWorld& World) {
  TPrismBoard& Board = Game_.Draw->Board();
  TLcfChipSetGraphic& ChipSet = Game_.MapGraphics->ChipSet;
  const TLcfgMap& Map = World.Map();
  const int32_t Counter = World.System().FrameCounter;
  for (int32_t Row = FirstRow; Row <= LastRow; ++Row) {
    const int32_t Y = Row * TileSize - View.OffsetY;
    const int32_t TileY = Clamped32(int64_t(View.FirstY) + Row);
    for (int32_t Column = FirstColumn; Column <= LastColumn; ++Column) {
      const int32_t X = Column * TileSize - View.OffsetX;
      const int32_t TileX = Clamped32(int64_t(View.FirstX) + Column);
      const int32_t Lower = Map.LowerTileAt(TileX, TileY), Upper = Map.UpperTileAt(TileX, TileY);
      if (LowerAbove(Lower)) ChipSet.DrawTile(Board, X, Y, TileSize, Lower, Counter);
      if (UpperAbove(Upper)) ChipSet.DrawTile(Board, X, Y, TileSize, Upper, Counter);
    }
  }
}

void TLcfFieldScene::DrawCharacters(const std::vector<TLcfgCharacter*>& List, const TMapWorld& World) {
  TPrismBoard& Board = Game_.Draw->Board();
  const int32_t Counter = World.System().FrameCounter;
  for (TLcfgCharacter* Character : List) Game_.MapGraphics->DrawCharacter(Board, World, *Character, Counter);
}

void TLcfFieldScene::DrawTimer() {
  const TLcfgPartyInfo& Party = Game_.SaveData->Party;
  if (!Party.TimerVisible) return;
  // The timer keeps out of the way of a message at the top.
  const int32_t Y = Game_.Message->Position() != MessageAtTop ? TimerTopY : TimerBottomY;
  Game_.Skin->Skin.DrawTimer(Game_.Draw->Board(), TimerX, Y, Party.Timer);
}

void TLcfFieldScene::Draw() {
  // Drawing satisfies any forced-draw request set in Update.
  ForceDrawRequested = false;
  TPrismBoard& Board = Game_.Draw->Board();
  TLcfgSaveData& State = *Game_.SaveData;
  TGameMapGraphics& Graphics = *Game_.MapGraphics;
  TGameScreenGraphics& Effects = *Game_.ScreenGraphics;
  const TMapWorld World = MapWorld();
  // A command may have changed the chipset, and a loaded game brings its own.
  if (Graphics.ChipSet.ChipSet != State.Map.ChipSet) Graphics.SetChipSet(State.Map.ChipSet);
  Board.Clear();
  const TView View = ViewOrigin();
  // The draw order uses the same vertical offset as the ground, so character rows line up with
  // tile rows.
  const TDrawOrder Order = CharacterDrawOrder(View.OffsetY);
  Graphics.ApplyScreenTone(State.Screen);
  DrawGround(View, World);
  DrawCharacters(Order.Below, World);
  DrawCharacters(Order.Level, World);
  DrawAbove(View, World);
  DrawCharacters(Order.Above, World);
  if (Order.FlyingAirship) Graphics.DrawFlyingAirship(Board, World, *Order.FlyingAirship, Game_.Skin->Skin);
  Effects.DrawWeather(Board, State.Screen);
  Effects.DrawAnimation(Board, World);
  Effects.DrawPictures(Board, State.Pictures, State.Screen);
  Game_.Message->Draw();
  DrawTimer();
}
