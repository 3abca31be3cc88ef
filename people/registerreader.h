// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <thread>

class PersonList;

// The thread that reads the register at start-up. It holds the people mutex for the whole
// load, and start() returns only once it holds it, so nothing on the calling thread can reach
// the list before the file is read.
class RegisterReader {
public:
    RegisterReader() = default;
    ~RegisterReader();
    RegisterReader(const RegisterReader&) = delete;
    RegisterReader& operator=(const RegisterReader&) = delete;

    void start(PersonList& list, QString path);
    // Joins the thread; the program never needs to, since the people mutex says when it is done.
    void wait();

private:
    std::thread thread_;
};
