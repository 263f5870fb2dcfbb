// The field scene: map play. Once a frame it runs the common events, the characters, the
// message window, the timer, the screen effects and pictures, the map interpreter and the
// panorama, then draws the map in layers with the characters between them. It carries out the
// teleports, battle starts and inn stays that the map and the scripts ask for, and hands over to
// the game-over scene when nobody in the party is left standing. Scripts reach it as their
// script services; the game's message window asks it where the player stands.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "interpreter/ScriptWorld.h"
#include "shell/Scene.h"

class TLcfBattleScene;
class TLcfgCharacter;
class TLcfgShip;

class TLcfFieldScene : public TLcfScene, public TScriptServices, public TMessageStage {
 public:
  // A teleport carries out at most this many teleports that its own steps request; one beyond
  // waits for the next frame, so events that teleport each other back and forth cannot hold
  // the game in one frame for ever.
  static constexpr int32_t MaxChainedTeleports = 16;
  // The longest the inn's night waits for its music to play through once.
  static constexpr int32_t MaxInnFrames = 600;
  // The transition type that leaves the screen as it is.
  static constexpr int32_t TransitionNone = 20;

  explicit TLcfFieldScene(TGame& Game);
  ~TLcfFieldScene() override;

  void Reset() override;
  void Update() override;
  void Draw() override;
  bool ForceDraw() const override { return ForceDrawRequested; }
  std::optional<TPoint> ZoomCentre() const override;

  // A new game: the state reset, the vehicles at their start places, the player teleported to
  // the map tree's start position ("Create Start Party Position" when it has none), the map
  // the current scene.
  void NewGame();
  // The teleport is carried out at the end of this frame's update, or at once by DoTeleport.
  void RequestTeleport(int32_t MapId, int32_t X, int32_t Y) override;
  void DoTeleport() override;
  // One update of the events and the parallel common events, after a teleport.
  void UpdateEventsOnce();
  // The battle the map services keep was asked for: the sounds, the flashes, the erase and the
  // switch to the battle scene.
  void StartBattle();

  // Script services.
  void LoadFace() override;
  bool UnwindKeyHeld() const override;
  void CheckGameOver() override;
  // The last battle's result, for a script that ends on an escape.
  bool PartyEscapedLastBattle() const override;
  void InnStay() override;
  // The map has no monsters; only a battle has.
  std::span<TLcfgUnitItem* const> Enemies() const override { return {}; }
  bool ScreenDark() const override;
  void EraseScreen(int32_t Type) override { TLcfScene::EraseScreen(Type); }
  void ShowScreen(int32_t Type) override { TLcfScene::ShowScreen(Type); }
  // The scenes a script opens take their requests now and start with the switch to them.
  void OpenShop(TShopRequest Request) override;
  void OpenNameEntry(const TNameRequest& Request) override;
  // The save screen, to save and come back to the map.
  void OpenSaveMenu() override;
  void FadeOutForGameOver() override;
  void FadeOutMusic(int32_t Milliseconds) override;
  void ChangeSystemSound(ESystemSound Sound, const TLcfSound& Value) override;
  void ApplySkin() override;
  bool CurrentMusicIsWave() const override;
  bool PlayMovie(const std::string& Name, const TRect& Area) override;
  void ReserveSystemSounds() override;

  // Message stage.
  EScene Scene() const override { return EScene::Field; }
  bool TestPlay() const override;
  int32_t PlayerScreenY() const override;

  // The characters to draw, in drawing order: the events below the player; the player's level
  // (the player, the boat and ship, the landed airship and the events beside them) row by row
  // of the view shifted by OffsetY pixels; the events above; and the airship in flight, drawn
  // over everything else on the map.
  struct TDrawOrder {
    std::vector<TLcfgCharacter*> Below, Level, Above;
    TLcfgShip* FlyingAirship = nullptr;
  };
  TDrawOrder CharacterDrawOrder(int32_t OffsetY) const;
  // Whether the ground of a map row whose top lies at screen y RowTop is hidden under the
  // message window, open and opaque where it stands (top, middle or bottom).
  bool RowUnderMessage(int32_t RowTop) const;

  // The world the map and its scripts play in this frame.
  TMapWorld MapWorld() const;
  TScriptWorld ScriptWorld();

  bool Shown = false;  // the fade-in after entering the scene is done
  bool TeleportRequested = false;
  int32_t TeleportMap = 0, TeleportX = 0, TeleportY = 0;
  bool ForceDrawRequested = false;  // the main loop draws this frame even when behind
  // The screen was already black when the last battle started: the battle scene shows itself
  // without the flashes having been seen.
  bool BattleStartedDark = false;

 private:
  // The game's battle scene; none in a game built without one (scene tests).
  TLcfBattleScene* BattleScene() const;
  void ClearUpdated();
  void RunParallelCommonEvents();
  void RunParallelPage(TLcfgEventItem& Event);
  void UpdateCharacters();
  void LeaveOrDebug();
  void TeleportOnce();
  void ClearMapEffects();
  void CloseMessageForGameOver();

  // Drawing.
  struct TView {
    int32_t FirstX, FirstY;    // the tile at the view's top-left cell
    int32_t OffsetX, OffsetY;  // pixels of that tile left of and above the screen's corner
  };
  TView ViewOrigin() const;
  void DrawGround(const TView& View, const TMapWorld& World);
  void DrawAbove(const TView& View, const TMapWorld& World);
  void DrawCharacters(const std::vector<TLcfgCharacter*>& List, const TMapWorld& World);
  void DrawTimer();
  bool LowerAbove(int32_t TileId) const;
  bool UpperAbove(int32_t TileId) const;
};
