// A music setting with a name, a fade-in and a volume, the rest at their defaults.
#pragma once

#include <string>

#include "database/LD_System.h"

inline TLcfMusic MakeMusic(const std::string& Name, int32_t FadeIn, int32_t Volume) {
  TLcfMusic Music;
  Music.Name = Name;
  Music.FadeIn = FadeIn;
  Music.Volume = Volume;
  return Music;
}
