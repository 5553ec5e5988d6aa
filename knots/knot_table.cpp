/*
 * Fills a fixed array of knot rows and a parallel list of display strings from compiled-in data.
 * AddKnot extends both together, so rows and items stay in step as long as the table is filled
 * once.
 */
#include "knots/knot_table.h"

#include "knots/knot_table_data.h"
#include "platform/checked_int.h"

namespace plicorama {

FixedArray<TKnotEntry, 1, 300> KnotTable;
int32_t KnotCount = 0;
TKnotTableList KnotTableList;

void AddKnot(const std::string& Name, int32_t Index, const std::string& AltName, const std::string& DTCode,
             int32_t Crossings, int32_t Genus, const std::string& Braid) {
  KnotCount = CheckedAdd(KnotCount, 1);
  TKnotEntry& row = KnotTable[KnotCount];
  row.Name = Name;
  row.Index = Index;
  row.AltName = AltName;
  row.DTCode = DTCode;
  row.Crossings = Crossings;
  row.Genus = Genus;
  row.Braid = Braid;
  KnotTableList.Items.push_back(Name + ", genus " + std::to_string(Genus) + " (" + Braid + ")");
}

void FillKnotTable() {
  KnotCount = 0;
  for (int i = 0; i < kBuiltInKnotCount; ++i) {
    const TBuiltInKnot& k = BuiltInKnots[i];
    // i starts at 0 and rows at 1, so the first knot lands in row 1 with Index 2.
    AddKnot(k.Name, i + 2, k.AltName, k.DTCode, k.Crossings, k.Genus, k.Braid);
  }
  KnotTableList.ItemIndex = 1;
}

}  // namespace plicorama
