// Checks shared by the round-trip tests of the saved state records.
#pragma once

#include <gtest/gtest.h>

#include "data/Catalog.h"

// Each field is compared through what its own table entry writes, so a field that did not
// come back is named.
inline void ExpectSameFields(const TCatalogBaseItem& Filled, const TCatalogBaseItem& Loaded) {
  for (const TFieldDesc& D : Filled.Describe().Fields) {
    TByteWriter Want, Got;
    D.Write(Filled, D, Want);
    D.Write(Loaded, D, Got);
    EXPECT_EQ(Got.Buffer(), Want.Buffer()) << Filled.Describe().Name << "." << D.Name;
  }
}

// A record in which some field sits at its default would let that field's reading go untested.
inline void ExpectEveryChunkWritten(const TCatalogBaseItem& Record) {
  for (const TFieldDesc& D : Record.Describe().Fields) {
    TByteWriter Out;
    D.Write(Record, D, Out);
    EXPECT_NE(Out.Size(), 0u) << Record.Describe().Name << "." << D.Name << " is at its default";
  }
}
