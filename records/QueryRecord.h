// The case record of a laid-out chart: what the main window copies from its query into the
// record it saves.
#pragma once

#include "engine/QueryInfo.h"
#include "records/RecordFormat.h"

namespace chenglan {

// Copies asker, casting time with its flags, the reserved fields, place, cast, method name,
// matter and use-god relation from `query`. id, deleted, category and note are left as they are.
void CopyQueryIntoRecord(const QueryInfo& query, CaseRecord& record);

}  // namespace chenglan
