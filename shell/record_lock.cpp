/*
 * A static SRW lock, held exclusively for each guard's lifetime.
 */
#include "record_lock.h"

#include <windows.h>

namespace {

SRWLOCK recordLock = SRWLOCK_INIT;

}  // namespace

RecordLock::RecordLock() { AcquireSRWLockExclusive(&recordLock); }

RecordLock::~RecordLock() { ReleaseSRWLockExclusive(&recordLock); }
