/*
 * Keeps a settings store running on values in memory while an SQLite file follows behind, so
 * trouble with the file costs persistence and not the settings in use. Opening chooses between
 * writing, being behind with retries, and memory only. From then on persist() merges changes into
 * unsaved_ and writeUnsaved() sends the whole queue in one transaction; a failure keeps the queue
 * and goes through fallBehind(). Closing makes a last attempt and then drops what is left.
 */
#include "engine/services/SqliteSettingsStore.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"

namespace qe {
namespace {

using Opened = SqliteSettingsFile::Opened;

constexpr int kMaxRetryEvery = 64;

} // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
    std::lock_guard lock(storeMutex());
    openAtStart();
}

SqliteSettingsStore::~SqliteSettingsStore() { close(); }

void SqliteSettingsStore::openAtStart() {
    SqliteSettingsFile::OpenResult opened;
    // An empty file is a new store, unless a journal beside it may still hold its content.
    if (Files::isEmptyFile(path_) && Files::isFile(path_ + "-wal")) {
        // Called damaged without opening it, so the file and its journal are moved aside together
        // before SQLite can act on either.
        opened.state = Opened::Damaged;
        opened.why = "an empty file beside a journal";
    } else {
        opened = file_.open(path_);
    }
    if (opened.state == Opened::Damaged) {
        file_.close();
        if (!moveAside()) {
            logf("settings: %s is damaged (%s) and cannot be moved aside; keeping settings in memory for "
                 "this run", path_.c_str(), opened.why.c_str());
            state_ = State::MemoryOnly;
            return;
        }
        logf("settings: %s is damaged (%s); moved it aside to %s and starting on defaults", path_.c_str(),
             opened.why.c_str(), movedAside_.c_str());
        // The path is free now, so this open can create a new file. If it fails too, the switch
        // below settles the state; nothing is moved aside twice.
        opened = file_.open(path_);
    }
    switch (opened.state) {
    case Opened::Ready:
        loadValues(opened.entries);
        state_ = State::Writing;
        return;
    case Opened::ReadOnly:
        loadValues(opened.entries);
        logf("settings: cannot write %s (%s); running on from memory and retrying the writes", path_.c_str(),
             opened.why.c_str());
        state_ = State::Behind;
        file_.waitForLocks(false);
        return;
    case Opened::Damaged:
    case Opened::Unreadable:
        file_.close();
        logf("settings: cannot read %s (%s); keeping settings in memory for this run and leaving the file "
             "as it is", path_.c_str(), opened.why.c_str());
        state_ = State::MemoryOnly;
        return;
    }
}

bool SqliteSettingsStore::moveAside() {
    // Only a file: whatever else stands at the path is not ours to move.
    if (!Files::isFile(path_)) return false;
    std::string base = path_ + ".corrupt-" + std::to_string(Clock::now().epochSeconds());
    std::string target = base;
    // Two moves within one second get the same base name, and rename() would replace the earlier
    // file, so -1, -2 and so on are tried.
    for (int n = 1; Files::isFile(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), target.c_str()) != 0) return false;
    // The journal stays with its database so the pair can still be examined; the shared-memory
    // index is rebuilt from them and must not be applied to the new file.
    std::string wal = path_ + "-wal";
    if (Files::isFile(wal)) std::rename(wal.c_str(), (target + "-wal").c_str());
    ::unlink((path_ + "-shm").c_str());
    movedAside_ = target;
    return true;
}

void SqliteSettingsStore::fallBehind(const std::string& why) {
    lastFailure_ = why;
    if (state_ != State::Behind)
        logf("settings: cannot write %s (%s); running on from memory and retrying the writes", path_.c_str(),
             why.c_str());
    state_ = State::Behind;
    file_.waitForLocks(false);  // a held lock must not stall every later write
    // The wait is counted in persist() calls, not in time. Starting from 1, failures in a row give
    // 2, 4, 8 and so on up to 64; after the first, one call only queues and the second tries the
    // file again.
    retryEvery_ = std::min(retryEvery_ * 2, kMaxRetryEvery);
    untilRetry_ = retryEvery_;
}

bool SqliteSettingsStore::writeUnsaved() {
    std::string why;
    if (!file_.isWritable()) {
        // Read-only at open, or since: the file may have become writable (permissions, space).
        SqliteSettingsFile::OpenResult reopened = file_.open(path_);
        // The entries this open read are not loaded: memory is ahead of the file, and the queue
        // written below brings the file level.
        if (reopened.state != Opened::Ready) {
            fallBehind(reopened.why);
            return false;
        }
        // A new connection waits for locks by default; until a write has succeeded, this one must
        // fail at once.
        file_.waitForLocks(false);
    }
    if (!file_.write(unsaved_, unsavedDurable_, why)) {
        fallBehind(why);
        return false;
    }
    if (state_ == State::Behind)
        logf("settings: %s is written again (%zu changes caught up)", path_.c_str(), unsaved_.size());
    unsaved_.clear();
    unsavedDurable_ = false;
    state_ = State::Writing;
    retryEvery_ = 1;
    file_.waitForLocks(true);
    return true;
}

bool SqliteSettingsStore::persist(const SettingChanges& changes, bool durable) {
    switch (state_) {
    case State::Closed:
        return true;
    case State::MemoryOnly:
        lost_ = true;  // nothing of this run reaches the file
        return false;
    case State::Writing:
    case State::Behind:
        break;
    }
    // Only the last change to a key is kept: setting it to 1, then 2, then removing it while
    // behind leaves one entry, the removal.
    for (const auto& [key, slot] : changes) unsaved_.insert_or_assign(key, slot);
    // One durable change makes the whole queued batch durable, and this holds across failed
    // attempts until a write succeeds.
    unsavedDurable_ = unsavedDurable_ || durable;
    if (state_ == State::Behind && --untilRetry_ > 0) return false;
    return writeUnsaved();
}

void SqliteSettingsStore::flushBacking() {
    if (state_ != State::Writing && state_ != State::Behind) return;
    // Tries at once, whatever is left of the retry countdown. A failure leaves the state Behind,
    // which skips the checkpoint below.
    if (!unsaved_.empty()) writeUnsaved();
    if (state_ == State::Writing) file_.checkpoint();
}

void SqliteSettingsStore::closeBacking() {
    flushBacking();
    if (!unsaved_.empty()) {
        logf("settings: %zu changes could not be written to %s (%s) and are lost", unsaved_.size(), path_.c_str(),
             lastFailure_.c_str());
        lost_ = true;
    } else if (state_ == State::MemoryOnly && lost_) {
        logf("settings: the changes of this run were kept in memory only; %s is as it was", path_.c_str());
    }
    // An emptied queue makes unsavedChanges() answer 0 after closing, while lost_ stays set so
    // that allSaved() still answers false.
    unsaved_.clear();
    file_.close();
    state_ = State::Closed;
}

bool SqliteSettingsStore::isPersistent() const {
    std::lock_guard lock(storeMutex());
    return state_ == State::Writing || state_ == State::Behind;
}

std::size_t SqliteSettingsStore::unsavedChanges() const {
    std::lock_guard lock(storeMutex());
    return unsaved_.size();
}

bool SqliteSettingsStore::allSaved() const {
    std::lock_guard lock(storeMutex());
    return !lost_ && unsaved_.empty();
}

} // namespace qe
