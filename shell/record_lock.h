// One process-wide lock over who holds a record besides its descriptor: the editor opcodes
// running on any thread, the messages of its editor window being handled on that window's
// thread, and effClose letting go of it (the fields it guards say so in the record). Held only
// for a few loads and stores, never while a window message is sent; never taken on the audio
// path, which reads the record through the descriptor alone.
#pragma once

class RecordLock {
public:
    RecordLock();
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
};
