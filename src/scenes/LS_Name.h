// The name entry scene: the player types an actor's name by picking letters from a grid of two
// pages, beside the actor's face, and the name is stored in the actor when "<Done>" is picked.
// The name-input command of a script fills in the request (whose name, the first page, whether
// the current name is shown) and switches here; the scene returns to the map.
#pragma once

#include <cstdint>

#include "graphics/PrismSheet.h"
#include "interpreter/ScriptWorld.h"
#include "shell/Scene.h"
#include "windows/LW_Name.h"

class TLcfgPlayerItem;

class TLcfNameScene : public TLcfScene {
 public:
  explicit TLcfNameScene(TGame& Game);

  void Reset() override;
  void Update() override;
  void Draw() override;

  // Takes the script's request; the scene starts with its next update. A page other than 1
  // shows the first page.
  void Open(const TNameRequest& Request);

  TLcfWindow FaceFrame;
  TLcfNameViewWindow NameView;
  TLcfNameInputWindow NameInput;
  TPrismSheet FaceSheet;  // 48x48, index 0 transparent
  int32_t ActorId = 0, Page = 0;
  bool ShowCurrentName = false;
  bool Started = false;

 private:
  // The actor being named; "Invalid Hero" when the game has none of that id.
  TLcfgPlayerItem& Actor() const;
  void Enter();
  // A face whose file is missing or unreadable shows no face.
  void LoadFace();
  // Decision on the cell under the cursor; true when the scene was left.
  bool Pick();
  void Append();
  void RemoveLastCell();
  void Leave();
};
