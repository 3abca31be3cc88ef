// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/registerreader.h"

#include "people/personlist.h"

#include <future>

RegisterReader::~RegisterReader() {
    wait();
}

void RegisterReader::start(PersonList& list, QString path) {
    // Assigning to a std::thread that is still joinable ends the program through std::terminate,
    // so an earlier load is joined first; the destructor joins for the same reason.
    wait();
    std::promise<void> holding;
    std::future<void> held = holding.get_future();
    thread_ = std::thread([&list, path = std::move(path), holding = std::move(holding)]() mutable {
        MutexLocker locker(list.mutex());
        holding.set_value();
        list.load(path);
    });
    held.wait();
}

void RegisterReader::wait() {
    if (thread_.joinable())
        thread_.join();
}
