// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/registerwriter.h"

#include "people/personlist.h"

RegisterWriter::~RegisterWriter() {
    wait();
}

void RegisterWriter::start(PersonList& list, QString path) {
    wait();
    result_ = {};
    thread_ = std::thread([this, &list, path = std::move(path)] {
        MutexLocker locker(list.mutex());
        result_ = list.save(path);
        // What the file does not hold yet must not go with the process.
        if (!result_.ok && list.hasUnsavedChanges())
            result_.rescuePath = list.rescue();
    });
}

SaveResult RegisterWriter::wait() {
    if (thread_.joinable())
        thread_.join();
    return result_;
}
