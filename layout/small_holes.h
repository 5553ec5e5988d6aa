// Small-hole enlargement of a DT hole table: a hole with fewer than four
// sides and no border with the outer region gains sides by cutting
// neighbouring holes along a chord from their border with it to the border
// opposite. The pieces keep the Id of the hole they were cut from.
#pragma once

#include <cstdint>

#include "layout/flat_grid.h"

namespace plicorama {

// Numbers every hole's Id and split flag afresh, then enlarges the small
// holes 1..NHoles in turn (pieces added on the way are not visited). Throws
// BoundsError beyond 20 holes or 20 entries in a list.
void EnlargeSmallHoles(THoleTable& Holes, int32_t& NHoles);

// Splits neighbours of hole H, the preferred first, until it has four sides
// or its neighbour list has no candidate left.
void EnlargeSmallHole(THoleTable& Holes, int32_t& NHoles, int32_t H);

// True when hole A is to be split before hole B: whole holes of more than
// three sides first, then the one with more sides.
bool SplitCandidateBefore(const THoleTable& Holes, int32_t A, int32_t B);

// Cuts hole X along the chord from its border with H to the opposite
// border: X keeps H, the entries after it up to the opposite region Y and
// the chord; the new hole NHoles + 1 gets Y, the entries after it up to H
// and the chord. Every neighbour on the new piece's side names the piece.
void SplitHole(THoleTable& Holes, int32_t& NHoles, int32_t X, int32_t H);

// The first position of region Y in X's list, 0 if absent.
int32_t NeighborPosition(const THoleTable& Holes, int32_t X, int32_t Y);

// Position P brought into 1..NNeighbors of X.
int32_t WrapHolePosition(const THoleTable& Holes, int32_t X, int32_t P);

// Where Y's list holds Cur between Prev and Next: Cur becomes NewFirst
// (keeping its twist) followed by NewSecond (twist 0).
void InsertNeighborPair(THoleTable& Holes, int32_t Y, int32_t Prev, int32_t Cur, int32_t Next, int32_t NewFirst,
                        int32_t NewSecond);

// The first entry Cur of Z's list between Prev and Next names NewRegion.
void ReplaceNeighbor(THoleTable& Holes, int32_t Z, int32_t Prev, int32_t Cur, int32_t Next, int32_t NewRegion);

// W's list becomes its entries from ToPos forwards, cyclically, to FromPos,
// then Other with twist 0.
void RebuildSplitHoleNeighbors(THoleTable& Holes, int32_t W, int32_t FromPos, int32_t ToPos, int32_t Other);

}  // namespace plicorama
