#include "state/LGD_Character.h"

static_assert(AscendingIds(TLcfgCharacterChunks::List));

const TRecordSchema TLcfgCharacter::Fields{"TLcfgCharacter", TLcfgCharacterChunks::List};

void TLcfgCharacter::Clear() {
  TCatalogItem::Clear();
  SavedFrequency = MoveFrequency;
}
