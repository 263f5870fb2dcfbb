// Any bytes given as a whole save file end in an error that leaves the running state as it
// was, or in a state whose written form reads back to itself.
#include "state/SaveData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const TLcfDataBase Database;
  TLcfgSaveData Save(Database);
  const TBytes NewGame = Save.SaveToBytes();
  try {
    Save.LoadFromBytes(std::span<const uint8_t>(Data, Size));
  } catch (const ELcfError&) {
    if (Save.SaveToBytes() != NewGame) std::abort();  // a refused file changed the state
    return 0;
  }
  const TBytes First = Save.SaveToBytes();
  TLcfgSaveData Again(Database);
  Again.LoadFromBytes(First);
  if (Again.SaveToBytes() != First) std::abort();
  return 0;
}
