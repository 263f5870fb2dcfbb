#include "cadenza/CadenzaSynth.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace {

constexpr const char* InstalledSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// The synthesiser reports every odd controller of a song as a warning on stderr; only real
// errors are worth a player's terminal.
void QuietenFluidLog() {
  static std::once_flag Once;
  std::call_once(Once, [] {
    for (int Level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(Level, nullptr, nullptr);
  });
}

}  // namespace

std::vector<std::string> CadenzaSoundFontCandidates() {
  const char* Chosen = std::getenv("TESSERA_SOUNDFONT");
  if (Chosen != nullptr && *Chosen != '\0') return {Chosen};
  return {std::begin(InstalledSoundFonts), std::end(InstalledSoundFonts)};
}

std::unique_ptr<TCadenzaSynth> LoadCadenzaSynth(int Rate, const std::vector<std::string>& Candidates) {
  QuietenFluidLog();
  auto Synth = std::make_unique<TCadenzaSynth>();
  Synth->Settings.reset(new_fluid_settings());
  if (!Synth->Settings) return nullptr;
  fluid_settings_t* Settings = Synth->Settings.get();
  fluid_settings_setnum(Settings, "synth.sample-rate", Rate);
  // The mixer serialises every call under its own lock, so the synthesiser's is pure cost.
  fluid_settings_setint(Settings, "synth.threadsafe-api", 0);
  // Above the synthesiser's cautious default so songs sit level with sound effects, yet with
  // headroom for a dozen loud notes before the mix clips.
  fluid_settings_setnum(Settings, "synth.gain", 0.3);
  Synth->Synth.reset(new_fluid_synth(Settings));
  if (!Synth->Synth) return nullptr;
  std::error_code Ignored;
  for (const std::string& Path : Candidates)
    if (std::filesystem::is_regular_file(Path, Ignored) && fluid_is_soundfont(Path.c_str()) && fluid_synth_sfload(Synth->Synth.get(), Path.c_str(), 1) != FLUID_FAILED)
      return Synth;
  return nullptr;
}
