#include "database/LD_DataBase.h"

namespace {

using F = TFieldMaker<TLcfDataBase>;
using DB = TLcfDataBase;
// The sections of the file, by id. A list section that the file lacks keeps the one cleared
// item that Reset gives it.
constexpr TFieldDesc DataBaseFields[] = {
    F::List<&DB::Actors>(11, "Actors").DefaultItems(1),
    F::List<&DB::Skills>(12, "Skills").DefaultItems(1),
    F::List<&DB::Items>(13, "Items").DefaultItems(1),
    F::List<&DB::Enemies>(14, "Enemies").DefaultItems(1),
    F::List<&DB::Troops>(15, "Troops").DefaultItems(1),
    F::List<&DB::Terrains>(16, "Terrain").DefaultItems(1),
    F::List<&DB::Attributes>(17, "Attributes").DefaultItems(1),
    F::List<&DB::States>(18, "States").DefaultItems(1),
    F::List<&DB::Animations>(19, "BattleAnimations").DefaultItems(1),
    F::List<&DB::ChipSets>(20, "ChipSets").DefaultItems(1),
    F::Record<&DB::Vocabulary>(21, "Vocabulary"),
    F::Record<&DB::System>(22, "System"),
    F::List<&DB::Switches>(23, "Switches").DefaultItems(1),
    F::List<&DB::Variables>(24, "Variables").DefaultItems(1),
    F::List<&DB::CommonEvents>(25, "CommonEvents").DefaultItems(1),
};
static_assert(AscendingIds(DataBaseFields));

}  // namespace

const TRecordSchema TLcfDataBase::Fields{"TLcfDataBase", DataBaseFields};
const TFileSchema TLcfDataBase::File{TLcfDataBase::Header, &TLcfDataBase::Fields, true};

void TLcfDataBase::Load(const TGameFolder& Game) {
  const auto Path = Game.FindGameFile("data\\$$$.B");
  if (!Path) throw EFileError(Game.ExpectedPath("data\\$$$.B"));
  LoadFromFile(*Path);
}

void TLcfDataBase::LoadFromFile(const std::string& FileName) { LoadGameFile(*this, ReadWholeFile(FileName)); }

void TLcfDataBase::LoadFromStream(TByteReader& Stream) { LoadGameFile(*this, Stream.Rest()); }

void TLcfDataBase::SaveToStream(TByteWriter& Stream) const { SaveGameFile(*this, Stream); }

void TLcfDataBase::WriteBody(TByteWriter& Out) const {
  // The file never stores set or rank entries for states and attributes the database does not
  // have; they are cut as they are written, so writing leaves the database as it was.
  const TTableLimitScope Limits({States.Count(), Attributes.Count()});
  WriteRecordBody(File, *this, Out);
}
