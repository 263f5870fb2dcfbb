// Screen, picture, teleport and common-event records with every saved field away from its
// default, each field a value of its own, so that a chunk written from or read into the wrong
// field shows.
#pragma once

#include "state/LGD_CmnEvent.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"
#include "state/LGD_Teleport.h"

inline TLcfgScreen FilledScreen() {
  TLcfgScreen S;
  S.ToneRed = 1; S.ToneGreen = 2; S.ToneBlue = 3; S.ToneSaturation = 4;
  S.CurRed = 1.0; S.CurGreen = 2.0; S.CurBlue = 4.0; S.CurSaturation = 8.0;
  S.ToneFrames = 60;
  S.FlashRed = 31; S.FlashGreen = 16; S.FlashBlue = 8;
  S.FlashLevel = 0.5;
  S.FlashFrames = 6;
  S.ShakePower = 5; S.ShakeSpeed = 3; S.ShakeX = -2; S.ShakeY = 1; S.ShakeFrames = 200;
  S.EffectScrollX = 5119; S.EffectScrollY = 2559;
  S.AnimationId = 7; S.AnimationTarget = 10001; S.AnimationCount = 9;
  S.AnimationPlaying = 1; S.AnimationGlobal = 1;
  S.WeatherKind = TLcfgScreen::WeatherRain; S.WeatherStrength = 2;
  return S;
}

inline void FillPicture(TLcfgPictureItem& P) {
  P.Name = "Sun";
  P.StartX = 1.0; P.StartY = 2.0; P.X = 4.0; P.Y = 8.0;
  P.FollowMap = 1;
  P.Zoom = 50.0; P.Transparency = 12.5;
  P.UseTransparentColour = 1;
  P.Red = 0.5; P.Green = 1.5; P.Blue = 3.0; P.Saturation = 7.5;
  P.Effect = TLcfgPictureItem::EffectWave; P.EffectPower = 0.25;
  P.TargetX = 20.0; P.TargetY = 64.0;
  P.TargetZoom = 300; P.TargetTransparency = 30;
  P.TargetRed = 10; P.TargetGreen = 20; P.TargetBlue = 40; P.TargetSaturation = 0;
  P.TargetPower = 6;
  P.MoveFrames = 45;
  P.Angle = 96.0;
  P.WavePhase = 1000;
}

// Slot 3 filled in full, slot 7 only named.
inline TLcfgPicture FilledPictures() {
  TLcfgPicture Pictures;
  FillPicture(*Pictures.Slot(3));
  Pictures.Slot(7)->Name = "Moon";
  return Pictures;
}

inline TLcfgTeleport FilledTeleport() {
  TLcfgTeleport Teleport;
  Teleport.EscapeEntry().SetPlace(2, 7, 8, true, 3);
  Teleport.AddDestination(9, 10, 11, false, 0);
  Teleport.AddDestination(4, 5, 6, true, 12);
  return Teleport;
}

// Common event 1 runs a script, stopped at its second line; common event 2 is idle.
inline TLcfgCommonEvent FilledCommonEvents() {
  TLcfEventScriptList Script;
  Script.Add({10110, 0, "Hi", {}});
  Script.Add({11410, 0, "", {5}});
  Script.Add({});
  TLcfgCommonEvent Events;
  TLcfgScriptState& Interpreter = Events.GetOrCreate(1).Interpreter;
  Interpreter.Start(0, Script);
  Interpreter.TopFrame()->LineIndex = 1;
  Interpreter.WaitingMessage = 1;
  Interpreter.Wait = 30;
  Events.GetOrCreate(2);
  return Events;
}
