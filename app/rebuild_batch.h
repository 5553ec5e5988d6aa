// Code changes several controls: their handlers' rebuilds return at once.
// Cleared on every way out, also when a write raises an error.
#pragma once

#include "layout/shared_flags.h"

namespace plicorama {

class TRebuildBatch {
 public:
  TRebuildBatch() { SuppressRebuild = true; }
  ~TRebuildBatch() { SuppressRebuild = false; }
  TRebuildBatch(const TRebuildBatch&) = delete;
  TRebuildBatch& operator=(const TRebuildBatch&) = delete;
};

}  // namespace plicorama
