/*
 * Passes a report's start and record position to the progress object in its answers; without one,
 * both calls do nothing.
 */
#include "output/report_answers.h"
#include "output/report_state.h"

namespace vevuz1 {

void StartProgress(ReportState& p, long total) {
  if (p.answers && p.answers->progress) p.answers->progress->Start(total);
}

void NoteProgress(ReportState& p, long done) {
  if (p.answers && p.answers->progress) p.answers->progress->At(done);
}

}  // namespace vevuz1
