/*
 * Keeps two independent process-wide flags, one for a due check and one for a pending call;
 * repeated requests do not add up.
 */
#include "connection/StabilityCheck.h"

namespace {
bool s_due = false;
bool s_callPending = false;
}   // namespace

void TStabilityCheck::MarkDue() { s_due = true; }
void TStabilityCheck::ClearDue() { s_due = false; }
bool TStabilityCheck::Due() { return s_due; }
void TStabilityCheck::RequestCall() { s_callPending = true; }
void TStabilityCheck::ClearCall() { s_callPending = false; }
bool TStabilityCheck::CallPending() { return s_callPending; }
