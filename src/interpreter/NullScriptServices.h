// Script services of no scene: every request is passed over and every question answered as on
// a quiet map. What tools that run scripts without a game use (benchmarks, fuzzing), as the
// headless platform stands in for a window.
#pragma once

#include <span>
#include <string>

#include "interpreter/ScriptWorld.h"

class TNullScriptServices : public TScriptServices {
 public:
  void LoadFace() override {}
  bool UnwindKeyHeld() const override { return false; }
  void CheckGameOver() override {}
  bool PartyEscapedLastBattle() const override { return false; }
  void InnStay() override {}
  std::span<TLcfgUnitItem* const> Enemies() const override { return {}; }
  void RequestTeleport(int32_t, int32_t, int32_t) override {}
  void DoTeleport() override {}
  bool ScreenDark() const override { return false; }
  void EraseScreen(int32_t) override {}
  void ShowScreen(int32_t) override {}
  void OpenShop(TShopRequest) override {}
  void OpenNameEntry(const TNameRequest&) override {}
  void OpenSaveMenu() override {}
  void FadeOutForGameOver() override {}
  void FadeOutMusic(int32_t) override {}
  void ChangeSystemSound(ESystemSound, const TLcfSound&) override {}
  void ApplySkin() override {}
  bool CurrentMusicIsWave() const override { return false; }
  bool PlayMovie(const std::string&, const TRect&) override { return false; }
  void ReserveSystemSounds() override {}
};
